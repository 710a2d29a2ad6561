// Placing the plot in time, fixing its scales and drawing it whole or column by column.
#include "views/plot_view.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "views/plot_labels.h"
#include "views/plot_panels.h"
#include "views/plot_values.h"

namespace zellnetz {

namespace {

// Draws the plot whole or only where new steps fall. draw() computes the layout, places the time
// axis, fixes the scales and then paints margin and columns, in that order because each stage
// reads the one before. It notes what it drew in the drawn… members, and update() compares these
// with the history and canvas to choose between a whole drawing and a few columns. Zooming,
// panning and changed settings paint nothing themselves; they set stale_, which makes the next
// update() draw everything.
constexpr Colour kTraceColours[kMaxTraces] = {0xFF0000, 0x0000FF, 0x008000, 0xFF00FF,
                                              0xFF8000, 0x008080, 0x800080, 0x804000};

// The smallest of 1, 2 and 5 times a power of ten (from 0.01 %) not below `value`.
double niceCeiling(double value) {
  // 3.2 gives 5. A run without firings gives 0.01, so the rate scale keeps some height, and the
  // second test ends the search at 100 percent.
  for (double power = 0.01;; power *= 10) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      if (factor * power >= value || factor * power >= 100.0) return factor * power;
    }
  }
}

std::vector<std::uint32_t> orderOf(const Net& net, RasterOrder order) {
  std::vector<std::uint32_t> cells(net.cellCount());
  std::iota(cells.begin(), cells.end(), 0U);
  if (order == RasterOrder::Grid) {
    const auto placed = [&](std::uint32_t cell) { return net.cell(cell).row >= 0; };
    // The stable sort leaves cells that compare equal in list order, which covers all cells
    // without a place.
    std::ranges::stable_sort(cells, [&](std::uint32_t a, std::uint32_t b) {
      const Cell& left = net.cell(a);
      const Cell& right = net.cell(b);
      if (placed(a) != placed(b)) return placed(a);
      if (!placed(a)) return false;
      return left.row != right.row ? left.row < right.row : left.col < right.col;
    });
  }
  return cells;
}

}  // namespace

Colour traceColour(std::size_t trace) { return kTraceColours[trace % kMaxTraces]; }

void PlotView::fit() {
  fitted_ = true;
  stale_ = true;
}

void PlotView::zoomAt(int notches, int x) {
  // Otherwise placeInTime would fit the whole run again and undo the zoom.
  fitted_ = false;
  axis_.zoomAt(notches, x - layout_.raster.left, 40);
  stale_ = true;
}

void PlotView::panBy(int dx) {
  fitted_ = false;
  axis_.panBy(dx);
  stale_ = true;
}

void PlotView::setOrder(RasterOrder order) {
  order_ = order;
  stale_ = true;
}

void PlotView::setRateWindow(int steps) {
  rateWindow_ = std::max(steps, 1);
  stale_ = true;
}

void PlotView::placeInTime(PlotData data) {
  const PlotHistory& history = data.history;
  const auto begin = static_cast<std::int64_t>(history.beginSeq());
  const auto end = static_cast<std::int64_t>(history.endSeq());
  if (fitted_) {
    axis_.fit(begin, end, layout_.columns());
  } else if (following_ && end > begin && axis_.columnOf(end - 1) >= layout_.columns()) {
    // The newest step goes three quarters across, so that the next full
    // drawing comes a quarter of the width later.
    axis_.startAt(end - 1);
    axis_.panBy(layout_.columns() * 3 / 4);
  }
}

void PlotView::fixScales(PlotData data) {
  const PlotHistory& history = data.history;
  scales_.cellAtSlot = orderOf(data.net, order_);
  const std::size_t cells = scales_.cellAtSlot.size();
  scales_.cellRows = cells == 0 ? AxisBins() : AxisBins(cells, layout_.raster.height());
  scales_.rowBinOfCell.assign(cells, 0);
  scales_.slotOfCell.assign(cells, 0);
  // Fills both directions of the order: cellAtSlot {2, 0, 1} gives slotOfCell {1, 2, 0}.
  for (std::size_t slot = 0; slot < cells; ++slot) {
    scales_.slotOfCell[scales_.cellAtSlot[slot]] = static_cast<std::uint32_t>(slot);
    scales_.rowBinOfCell[scales_.cellAtSlot[slot]] =
        static_cast<std::uint32_t>(scales_.cellRows.binOf(slot));
  }

  // Both scales are taken over all held steps, not just those in view, so zooming or panning alone
  // doesn't change them.
  double highest = 0.0;
  for (std::uint64_t seq = history.beginSeq(); seq < history.endSeq(); ++seq) {
    highest = std::max(highest, firingPercent(history, seq));
  }
  scales_.rateTop = niceCeiling(highest);

  double low = INFINITY;
  double high = -INFINITY;
  const ColumnSteps all{static_cast<std::int64_t>(history.beginSeq()),
                        static_cast<std::int64_t>(history.endSeq())};
  for (std::size_t t = 0; t < history.traces().size(); ++t) {
    low = std::min(low, history.traces()[t].threshold);
    high = std::max(high, history.traces()[t].threshold);
    if (const std::optional<TraceSpan> span = traceSpan(history, t, all)) {
      low = std::min(low, span->low);
      high = std::max(high, span->high);
    }
  }
  // Without traces low is still above high; both become 0 and the panel runs from -0.5 to 0.5.
  if (!(low <= high)) low = high = 0.0;
  // Kept without the margin added below, because withinScales must notice any value that would
  // make a new fixScales choose another range.
  scales_.valuesLow = low;
  scales_.valuesHigh = high;
  // Values from -70 to -50 get 1 on each side, so the panel runs from -71 to -49.
  const double room = std::max((high - low) * 0.05, 0.5);
  scales_.traceLow = low - room;
  scales_.traceHigh = high + room;
}

bool PlotView::withinScales(PlotData data, std::uint64_t from) const {
  const PlotHistory& history = data.history;
  // Steps before beginSeq() are no longer held, so the check starts no earlier.
  for (std::uint64_t seq = std::max(from, history.beginSeq()); seq < history.endSeq(); ++seq) {
    if (firingPercent(history, seq) > scales_.rateTop) return false;
    for (std::size_t t = 0; t < history.traces().size(); ++t) {
      const double value = history.traceValue(t, seq);
      // A NaN fails both comparisons, so a missing value never forces a whole drawing.
      if (value < scales_.valuesLow || value > scales_.valuesHigh) return false;
    }
  }
  return true;
}

void PlotView::drawColumn(Canvas& canvas, PlotData data, int column) {
  const PlotHistory& history = data.history;
  // Column 0 asks for column -1 as well, so lines enter from steps left of the view.
  const PlotColumn panelColumn{layout_,
                               scales_,
                               data,
                               layout_.raster.left + column,
                               heldSteps(history, axis_.stepsOf(column)),
                               heldSteps(history, axis_.stepsOf(column - 1))};
  drawRasterColumn(canvas, panelColumn, binCounts_);
  drawRateColumn(canvas, panelColumn, rateWindow_);
  drawTraceColumn(canvas, panelColumn);
  drawTimeTick(canvas, layout_, axis_, panelColumn.x, data);
}

void PlotView::draw(Canvas& canvas, PlotData data) {
  layout_ = plotLayout(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) canvas.setPixel(x, y, clWhite);
  }
  drawnWidth_ = canvas.width();
  drawnHeight_ = canvas.height();
  drawnGeneration_ = data.history.generation();
  drawnEnd_ = data.history.endSeq();
  drawnBegin_ = data.history.beginSeq();
  drawnTraces_ = data.history.traces().size();
  stale_ = false;
  drawPlotHeader(canvas, layout_, data);
  // With differing cell counts the history's cell indices can't be matched to the net, so the
  // panels stay blank.
  if (!data.consistent()) {
    drawPlotMargin(canvas, layout_, scales_, data);
    return;
  }
  placeInTime(data);
  const auto end = static_cast<std::int64_t>(data.history.endSeq());
  // Set after placeInTime, which still needs the value from the previous drawing. An empty run
  // counts as followed.
  following_ = end == 0 || axis_.columnOf(end - 1) < layout_.columns();
  fixScales(data);
  drawPlotMargin(canvas, layout_, scales_, data);
  for (int column = 0; column < layout_.columns(); ++column) drawColumn(canvas, data, column);
}

void PlotView::update(Canvas& canvas, PlotData data) {
  const PlotHistory& history = data.history;
  const bool moved = stale_ || canvas.width() != drawnWidth_ || canvas.height() != drawnHeight_ ||
                     history.generation() != drawnGeneration_ ||
                     history.traces().size() != drawnTraces_ || !data.consistent();
  // Only steps from drawnEnd_ on need checking, since the earlier ones are already covered by the
  // scales.
  if (moved || !withinScales(data, drawnEnd_)) {
    draw(canvas, data);
    return;
  }
  if (history.endSeq() == drawnEnd_) return;
  const auto newest = static_cast<std::int64_t>(history.endSeq() - 1);
  // If the view is neither fitted nor following, it stays put and the column ranges below are cut
  // at the right edge.
  if (axis_.columnOf(newest) >= layout_.columns() && (fitted_ || following_)) {
    draw(canvas, data);
    return;
  }
  drawPlotHeader(canvas, layout_, data);
  // Steps dropped for the budget leave their columns empty.
  if (history.beginSeq() > drawnBegin_) {
    const auto from =
        std::max<std::int64_t>(axis_.columnOf(static_cast<std::int64_t>(drawnBegin_)), 0);
    // Goes one column past where the first held step begins, or past its whole width when zoomed
    // in, because that next column is joined to one whose steps have changed.
    const auto to = std::min<std::int64_t>(
        axis_.columnOf(static_cast<std::int64_t>(history.beginSeq())) + axis_.columnsPerStep(),
        layout_.columns() - 1);
    for (std::int64_t column = from; column <= to; ++column) {
      drawColumn(canvas, data, static_cast<int>(column));
    }
    drawnBegin_ = history.beginSeq();
  }
  // The column that held the last step drawn may take new steps as well.
  const auto fromSeq = static_cast<std::int64_t>(drawnEnd_ == 0 ? 0 : drawnEnd_ - 1);
  const auto first = std::max<std::int64_t>(axis_.columnOf(fromSeq), 0);
  // Zoomed in, the newest step covers several columns: at 4 a step, one beginning at column 40 is
  // drawn through 43. A step right of the view leaves last below first or at the edge.
  const auto last = std::min<std::int64_t>(axis_.columnOf(newest) + axis_.columnsPerStep() - 1,
                                           layout_.columns() - 1);
  for (std::int64_t column = first; column <= last; ++column) {
    drawColumn(canvas, data, static_cast<int>(column));
  }
  // Moved on only after the columns are drawn, as fromSeq above depends on the old value.
  drawnEnd_ = history.endSeq();
}

}  // namespace zellnetz
