// Writing the header, the margin's labels and the step numbers of the plot.
#include "views/plot_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "views/plot_panels.h"

namespace zellnetz {

namespace {

constexpr Colour kFrameColour = clSilver;
constexpr int kTickMinColumns = 90;
constexpr int kTickLength = 4;

// The clear brush leaves the background of later text untouched, so what lies beneath must have
// been wiped first.
void setTextStyle(Canvas& canvas, Colour colour) {
  canvas.setFontHeight(kPlotTextHeight);
  canvas.setFontBold(false);
  canvas.setFontColour(colour);
  canvas.setBrushStyle(BrushStyle::Clear);
}

// `text` cut at the end until it fits in `width` pixels.
std::string fitted(const Canvas& canvas, std::string text, int width) {
  while (!text.empty() && canvas.textWidth(text) > width) text.pop_back();
  return text;
}

void fillRect(Canvas& canvas, const PlotRect& rect, Colour colour) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) canvas.setPixel(x, y, colour);
  }
}

// Drawn just outside the panel, so its own pixels stay free for the plot. The horizontal lines
// include the corners, which the vertical ones leave out.
void frame(Canvas& canvas, const PlotRect& panel) {
  for (int x = panel.left - 1; x <= panel.right; ++x) {
    canvas.setPixel(x, panel.top - 1, kFrameColour);
    canvas.setPixel(x, panel.bottom, kFrameColour);
  }
  for (int y = panel.top; y < panel.bottom; ++y) {
    canvas.setPixel(panel.left - 1, y, kFrameColour);
    canvas.setPixel(panel.right, y, kFrameColour);
  }
}

void rasterNames(Canvas& canvas, const PlotLayout& layout, const PlotScales& scales,
                 PlotData data) {
  const PlotRect& panel = layout.raster;
  const std::size_t cells = scales.cellAtSlot.size();
  if (cells == 0) return;
  // Every n-th cell, n so large that the names stand a text line apart.
  const double rowsPerCell = static_cast<double>(panel.height()) / static_cast<double>(cells);
  // With 2 rows per cell this is half the text height, rounded up; cells at least a text line tall
  // are each considered.
  const auto every =
      static_cast<std::size_t>(std::max(1.0, std::ceil(kPlotTextHeight / rowsPerCell)));
  const int width = panel.left - 8;
  setTextStyle(canvas, clBlack);
  int freeFrom = panel.top;  // below the name written last
  for (std::size_t slot = 0; slot < cells; slot += every) {
    const int middle =
        panel.top + static_cast<int>((static_cast<double>(slot) + 0.5) * rowsPerCell);
    // Centred on the cell's rows but held inside the panel, except that the last name may reach 4
    // pixels below it. std::clamp needs the panel to be at least kPlotTextHeight - 4 pixels high.
    const int y =
        std::clamp(middle - kPlotTextHeight / 2, panel.top, panel.bottom - kPlotTextHeight + 4);
    // Clamping and rounding can push two names together; the later one is then skipped.
    if (y < freeFrom) continue;
    freeFrom = y + kPlotTextHeight;
    canvas.textOut(4, y, fitted(canvas, data.net.cell(scales.cellAtSlot[slot]).name, width));
  }
}

void rateLabels(Canvas& canvas, const PlotLayout& layout, const PlotScales& scales) {
  const PlotRect& panel = layout.rate;
  setTextStyle(canvas, clBlack);
  canvas.textOut(4, panel.top, "Feuerrate");
  canvas.textOut(panel.left - 8 - canvas.textWidth(plotNumber(scales.rateTop, 2) + " %"), panel.top,
                 plotNumber(scales.rateTop, 2) + " %");
  canvas.textOut(panel.left - 8 - canvas.textWidth("0 %"), panel.bottom - kPlotTextHeight, "0 %");
}

void traceLabels(Canvas& canvas, const PlotLayout& layout, const PlotScales& scales,
                 PlotData data) {
  const PlotRect& panel = layout.traces;
  const std::vector<TraceCell>& traces = data.history.traces();
  setTextStyle(canvas, clBlack);
  const std::string high = plotNumber(scales.traceHigh, 2);
  const std::string low = plotNumber(scales.traceLow, 2);
  canvas.textOut(panel.left - 8 - canvas.textWidth(high), panel.top, high);
  canvas.textOut(panel.left - 8 - canvas.textWidth(low), panel.bottom - kPlotTextHeight, low);
  if (traces.empty()) {
    canvas.textOut(4, panel.top + kPlotTextHeight, "Potential");
    return;
  }
  for (std::size_t t = 0; t < traces.size(); ++t) {
    const int y = panel.top + kPlotTextHeight * static_cast<int>(t + 1);
    if (y + kPlotTextHeight > panel.bottom) break;
    setTextStyle(canvas, traceColour(t));
    // The name ends at least 56 pixels left of the panel, which leaves room for the lower limit
    // that may stand on the same line.
    canvas.textOut(4, y, fitted(canvas, traces[t].name, panel.left - 60));
  }
}

}  // namespace

std::string plotNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Without a point the zeros belong to the number: 100 must not become 1. With one, 12.50 turns
  // into 12.5 and 3.00 into 3.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  // Comes after the trimming, which looks for a point.
  std::ranges::replace(out, '.', ',');
  // A small negative value such as -0.001 rounds to -0.00 and is trimmed to -0.
  if (out == "-0") out = "0";
  return out;
}

std::string plotHeaderText(PlotData data) {
  const PlotHistory& history = data.history;
  std::string text = "Verlauf: " + std::to_string(history.cellCount()) + " Zellen";
  // Must come before endSeq() - 1, which would wrap round at 0.
  if (history.heldSteps() == 0) return text + ", noch kein Schritt";
  text += ", Schritt " + std::to_string(history.stepNumber(history.beginSeq())) + " bis " +
          std::to_string(history.stepNumber(history.endSeq() - 1));
  if (history.droppedSteps() > 0) {
    // \xE4 is ä in a single-byte encoding, unlike the UTF-8 of the cell names in tooltips.
    text += " (" + std::to_string(history.droppedSteps()) +
            " \xE4ltere Schritte verworfen: Speichergrenze)";
  }
  return text;
}

void drawPlotHeader(Canvas& canvas, const PlotLayout& layout, PlotData data) {
  fillRect(canvas, layout.header, clWhite);
  setTextStyle(canvas, clBlack);
  canvas.textOut(4, 2, plotHeaderText(data));
}

void drawPlotMargin(Canvas& canvas, const PlotLayout& layout, const PlotScales& scales,
                    PlotData data) {
  // Stops short of the column left - 1, which frame draws.
  fillRect(canvas, {0, layout.header.bottom, layout.raster.left - 1, layout.timeAxis.bottom},
           clWhite);
  frame(canvas, layout.raster);
  frame(canvas, layout.rate);
  frame(canvas, layout.traces);
  // The labels look up the net's cells by the indices in `scales`, so both must belong together;
  // the frames need neither.
  if (!data.consistent()) return;
  rasterNames(canvas, layout, scales, data);
  rateLabels(canvas, layout, scales);
  traceLabels(canvas, layout, scales, data);
}

// Draws a tick only if the first multiple of the spacing at or after the column's first step falls
// in this column.
void drawTimeTick(Canvas& canvas, const PlotLayout& layout, const PlotTimeAxis& axis, int x,
                  PlotData data) {
  const ColumnSteps steps = axis.stepsOf(x - layout.raster.left);
  const std::int64_t spacing = tickSpacing(axis, kTickMinColumns);
  const std::int64_t firstNumber = data.history.stepNumber(0);
  // The first label step at or after the column's first step.
  const std::int64_t from = firstNumber + steps.first;
  // The remainder takes the sign of `from`: with spacing 5, 7 leaves 2 and goes up 3 to 10, while
  // -7 leaves -2 and goes up 2 to -5.
  const std::int64_t below = from % spacing;
  const std::int64_t number = below == 0 ? from : from + (below > 0 ? spacing - below : -below);
  const std::int64_t seq = number - firstNumber;
  // A step wider than one column is labelled just in the column that columnOf gives for it, so its
  // number is not repeated.
  if (seq >= steps.end || axis.columnOf(seq) != x - layout.raster.left) return;
  for (int y = 0; y < kTickLength; ++y) canvas.setPixel(x, layout.timeAxis.top + y, clBlack);
  setTextStyle(canvas, clBlack);
  canvas.textOut(x + 1, layout.timeAxis.top + kTickLength, std::to_string(number));
}

}  // namespace zellnetz
