// What lies under a point of the plot: the step, the cell and the value, as a tooltip says it.
#include <algorithm>
#include <cmath>

#include "base/text_encoding.h"
#include "views/plot_labels.h"
#include "views/plot_panels.h"
#include "views/plot_values.h"
#include "views/plot_view.h"

namespace zellnetz {

namespace {

// `held` is half-open and must not be empty: with step numbers from 1, first 5 and end 8 read
// "Schritte 6 bis 8".
std::string stepsText(const PlotHistory& history, ColumnSteps held) {
  const std::int64_t first = history.stepNumber(static_cast<std::uint64_t>(held.first));
  if (held.end - held.first == 1) return "Schritt " + std::to_string(first);
  return "Schritte " + std::to_string(first) + " bis " +
         std::to_string(history.stepNumber(static_cast<std::uint64_t>(held.end - 1)));
}

std::string cellName(const Net& net, std::uint32_t cell) {
  return utf8FromStored(net.cell(cell).name);
}

// What the hit tests of one column read.
struct HitColumn {
  const PlotLayout& layout;
  const PlotScales& scales;
  PlotData data;
  ColumnSteps held;
};

// The raster row's bin: its first cell, and the first cell of the bin (in
// the order) that fired in the column's steps.
void rasterHit(PlotHit& hit, const HitColumn& column, int row) {
  const PlotScales& scales = column.scales;
  const PlotData data = column.data;
  const ColumnSteps held = column.held;
  const AxisBins& rows = scales.cellRows;
  // Without bins binAtPixel would compute 0 - 1 in unsigned numbers and give a huge bin.
  if (rows.bins() == 0) return;
  const std::uint64_t bin = rows.binAtPixel(static_cast<std::uint64_t>(row));
  const std::uint64_t firstSlot = rows.firstItem(bin);
  hit.cell = scales.cellAtSlot[firstSlot];
  std::uint64_t firings = 0;
  // One past the bin stands for no firing yet. After the last bin there is no such slot, so it is
  // looked up only when something fired.
  std::uint64_t firstFiredSlot = rows.firstItem(bin + 1);
  for (std::int64_t seq = held.first; seq < held.end; ++seq) {
    data.history.firings(static_cast<std::uint64_t>(seq)).forEach([&](std::uint32_t cell) {
      if (cell >= scales.rowBinOfCell.size() || scales.rowBinOfCell[cell] != bin) return;
      ++firings;
      // The lowest slot wins, not the earliest firing, so the cell found does not depend on the
      // order of the steps.
      firstFiredSlot = std::min<std::uint64_t>(firstFiredSlot, scales.slotOfCell[cell]);
    });
  }
  const std::string steps = stepsText(data.history, held);
  if (rows.itemsIn(bin) == 1) {
    hit.text = steps + ", Zelle " + cellName(data.net, *hit.cell);
    if (firings > 0)
      hit.text += firings == 1 ? ": gefeuert" : ": " + std::to_string(firings) + "-mal gefeuert";
  } else {
    hit.text = steps + ", Zellen " + cellName(data.net, *hit.cell) + " bis " +
               cellName(data.net, scales.cellAtSlot[rows.firstItem(bin + 1) - 1]) + ": " +
               std::to_string(firings) + (firings == 1 ? " Feuerung" : " Feuerungen");
  }
  if (firings > 0) hit.fired = scales.cellAtSlot[firstFiredSlot];
}

void rateHit(PlotHit& hit, PlotData data, ColumnSteps held, int window) {
  // The average is taken at the column's last step, while the first figure in the text covers all
  // of its steps.
  const double average =
      movingAverage(data.history, static_cast<std::uint64_t>(held.end - 1), window);
  hit.text = stepsText(data.history, held) + ": " + plotNumber(meanPercent(data.history, held), 3) +
             " % gefeuert, gleitender Mittelwert " + plotNumber(average, 3) + " %";
}

// The trace whose line passes nearest to the row, within a few pixels.
void traceHit(PlotHit& hit, const HitColumn& column, int y) {
  constexpr int kReach = 4;
  const PlotRect& panel = column.layout.traces;
  const PlotScales& scales = column.scales;
  const PlotData data = column.data;
  const ColumnSteps held = column.held;
  // One more than the reach, so a distance of 4 still counts and 5 does not.
  int best = kReach + 1;
  for (std::size_t t = 0; t < data.history.traces().size(); ++t) {
    const std::optional<TraceSpan> span = traceSpan(data.history, t, held);
    if (!span) continue;
    const int top = panelY(panel, span->high, scales.traceLow, scales.traceHigh);
    const int bottom = panelY(panel, span->low, scales.traceLow, scales.traceHigh);
    // Zero anywhere between the rows of the column's high and low value; with top 40 and bottom
    // 44, row 47 is 3 away.
    const int distance = y < top ? top - y : (y > bottom ? y - bottom : 0);
    // On a tie the trace earlier in the list stays.
    if (distance >= best) continue;
    best = distance;
    const TraceCell& trace = data.history.traces()[t];
    hit.cell = trace.cell;
    // The value shown is the span's `last`, not the one at the pointer's height.
    hit.text = stepsText(data.history, held) + ", " + utf8FromStored(trace.name) + ": " +
               plotNumber(span->last, 4);
  }
}

}  // namespace

// Narrows the point to held steps by its column, then picks the panel by its row. The raster's
// left and right edges bound the columns for all three panels, so a point beside them gives an
// empty hit.
PlotHit PlotView::hitAt(int x, int y, PlotData data) const {
  PlotHit hit;
  if (!data.consistent() || x < layout_.raster.left || x >= layout_.raster.right) return hit;
  const ColumnSteps held = heldSteps(data.history, axis_.stepsOf(x - layout_.raster.left));
  if (held.first >= held.end) return hit;
  // Set before the panels are tested, so a point between two panels still reports its step.
  hit.seq = static_cast<std::uint64_t>(held.first);
  const HitColumn column{layout_, scales_, data, held};
  if (layout_.raster.contains(x, y)) {
    hit.panel = PlotHit::Panel::Raster;
    // The raster counts rows from its own top, whereas traceHit compares canvas rows with those
    // from panelY.
    rasterHit(hit, column, y - layout_.raster.top);
  } else if (layout_.rate.contains(x, y)) {
    hit.panel = PlotHit::Panel::Rate;
    rateHit(hit, data, held, rateWindow_);
  } else if (layout_.traces.contains(x, y)) {
    hit.panel = PlotHit::Panel::Traces;
    traceHit(hit, column, y);
  }
  return hit;
}

}  // namespace zellnetz
