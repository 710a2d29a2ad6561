// The numbers the plot shows per step and per column, read from the history.
#pragma once

#include <cstdint>
#include <optional>

#include "views/plot_history.h"
#include "views/plot_time_axis.h"

namespace zellnetz {

// The held steps of a column: its steps within beginSeq() … endSeq() - 1;
// empty (first == end) where it holds none.
ColumnSteps heldSteps(const PlotHistory& history, ColumnSteps steps);

// The share of cells that fired in a held step, in percent.
double firingPercent(const PlotHistory& history, std::uint64_t seq);
// The mean of firingPercent over the held steps of a column.
double meanPercent(const PlotHistory& history, ColumnSteps held);
// The mean over the last `window` held steps up to `seq`, that one included.
double movingAverage(const PlotHistory& history, std::uint64_t seq, int window);

// A trace's lowest, highest and last value over a column's held steps;
// empty where it has none there.
struct TraceSpan {
  double low;
  double high;
  double last;
};
std::optional<TraceSpan> traceSpan(const PlotHistory& history, std::size_t trace, ColumnSteps held);

}  // namespace zellnetz
