// One column of the raster, the rate and the traces, each drawn from its steps alone.
#include "views/plot_panels.h"

#include <algorithm>
#include <cmath>

#include "views/plot_values.h"

namespace zellnetz {

namespace {

// Paints one pixel column of the raster, rate and trace panels from a PlotColumn, which brings the
// layout, the fixed scales and the held steps of this column and of its left neighbour. Each
// drawing function overwrites its panel's full height before or while it draws, so a column can be
// redrawn in place. Values turn into pixel rows through panelY, firings into greys through
// rasterShade. No state stays here between calls; the caller only lends the counts buffer.
constexpr Colour kRateColour = 0x000080;
constexpr Colour kAverageColour = 0xFF0000;
constexpr int kDashLength = 4;
constexpr std::uint64_t kLightestMark = 0xC0;

void clearColumn(Canvas& canvas, const PlotRect& panel, int x) {
  for (int y = panel.top; y < panel.bottom; ++y) canvas.setPixel(x, y, clWhite);
}

// The pixels from y0 to y1, both included, in either order.
void verticalSpan(Canvas& canvas, int x, int y0, int y1, Colour colour) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) canvas.setPixel(x, y, colour);
}

}  // namespace

Colour rasterShade(std::uint64_t fired, std::uint64_t pairs) {
  // Returning here also keeps a column without held steps, where pairs is 0, out of the division
  // below.
  if (fired == 0 || pairs == 0) return clWhite;
  // 1 of 4 pairs gives 192 - 48 = 144, a middle grey; 1 of 1000 gives 192 - 0, the lightest mark.
  // Capping fired at pairs keeps the unsigned subtraction from wrapping.
  const std::uint64_t grey = kLightestMark - kLightestMark * std::min(fired, pairs) / pairs;
  const auto level = static_cast<Colour>(std::min(grey, kLightestMark));
  return level << 16 | level << 8 | level;
}

int panelY(const PlotRect& panel, double value, double low, double high) {
  // A scale without extent puts the value at mid-height instead of dividing by zero.
  const double share = high > low ? (value - low) / (high - low) : 0.5;
  // The last row is bottom - 1, so the scale spans height - 1 pixels: with top 0 and bottom 101,
  // 25 on a scale of 0 to 100 lands on row 75. Values off the scale are held at the edge rows.
  const double y = panel.bottom - 1 - share * (panel.height() - 1);
  return static_cast<int>(std::lround(std::clamp(y, double(panel.top), double(panel.bottom - 1))));
}

void drawRasterColumn(Canvas& canvas, const PlotColumn& column,
                      std::vector<std::uint32_t>& counts) {
  const PlotRect& panel = column.layout.raster;
  const AxisBins& rows = column.scales.cellRows;
  counts.assign(rows.bins(), 0);
  const PlotHistory& history = column.data.history;
  const std::vector<std::uint32_t>& binOf = column.scales.rowBinOfCell;
  for (std::int64_t seq = column.held.first; seq < column.held.end; ++seq) {
    history.firings(static_cast<std::uint64_t>(seq)).forEach([&](std::uint32_t cell) {
      // Cells that the scales don't know are skipped, since binOf would be read past its end.
      if (cell < binOf.size()) ++counts[binOf[cell]];
    });
  }
  const auto steps = static_cast<std::uint64_t>(column.held.end - column.held.first);
  for (int y = panel.top; y < panel.bottom; ++y) {
    if (rows.bins() == 0) {
      canvas.setPixel(column.x, y, clWhite);
      continue;
    }
    const std::uint64_t bin = rows.binAtPixel(static_cast<std::uint64_t>(y - panel.top));
    // Three cells over four steps make 12 pairs. With no held steps the product is 0 and the row
    // turns white.
    canvas.setPixel(column.x, y, rasterShade(counts[bin], rows.itemsIn(bin) * steps));
  }
}

void drawRateColumn(Canvas& canvas, const PlotColumn& column, int window) {
  const PlotRect& panel = column.layout.rate;
  clearColumn(canvas, panel, column.x);
  if (column.held.first >= column.held.end) return;
  const PlotHistory& history = column.data.history;
  const double top = column.scales.rateTop;
  // An empty neighbour has no last step to average up to, so both lines then start as a single
  // point.
  const bool joined = column.before.first < column.before.end;
  const auto lastOf = [](ColumnSteps steps) { return static_cast<std::uint64_t>(steps.end - 1); };

  const int rateY = panelY(panel, meanPercent(history, column.held), 0.0, top);
  const int rateBefore =
      joined ? panelY(panel, meanPercent(history, column.before), 0.0, top) : rateY;
  // Spanning from the neighbour's height to this one closes the line without touching the other
  // column.
  verticalSpan(canvas, column.x, rateBefore, rateY, kRateColour);

  // The average is taken at the column's last step and may reach back into earlier columns. Drawn
  // second, it covers the rate where they meet.
  const int averageY = panelY(panel, movingAverage(history, lastOf(column.held), window), 0.0, top);
  const int averageBefore =
      joined ? panelY(panel, movingAverage(history, lastOf(column.before), window), 0.0, top)
             : averageY;
  verticalSpan(canvas, column.x, averageBefore, averageY, kAverageColour);
}

void drawTraceColumn(Canvas& canvas, const PlotColumn& column) {
  const PlotRect& panel = column.layout.traces;
  clearColumn(canvas, panel, column.x);
  const PlotHistory& history = column.data.history;
  const double low = column.scales.traceLow;
  const double high = column.scales.traceHigh;
  const std::vector<TraceCell>& traces = history.traces();
  // Four columns on, four off, counted from the panel's left edge. The dash depends on x alone, so
  // a column redrawn by itself fits the pattern.
  if ((column.x - panel.left) / kDashLength % 2 == 0) {
    for (std::size_t t = 0; t < traces.size(); ++t) {
      canvas.setPixel(column.x, panelY(panel, traces[t].threshold, low, high), traceColour(t));
    }
  }
  for (std::size_t t = 0; t < traces.size(); ++t) {
    const std::optional<TraceSpan> span = traceSpan(history, t, column.held);
    if (!span) continue;
    double from = span->low;
    double to = span->high;
    // Only the neighbour's last value joins in: if it was 2 and this column runs from 5 to 7, the
    // span becomes 2 to 7.
    if (const std::optional<TraceSpan> before = traceSpan(history, t, column.before)) {
      from = std::min(from, before->last);
      to = std::max(to, before->last);
    }
    verticalSpan(canvas, column.x, panelY(panel, from, low, high), panelY(panel, to, low, high),
                 traceColour(t));
  }
}

}  // namespace zellnetz
