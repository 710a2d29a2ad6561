// Firing shares, moving averages and trace spans over held steps.
#include "views/plot_values.h"

#include <algorithm>
#include <cmath>

namespace zellnetz {

// Reduces the history's per-step records to the few numbers a column draws. heldSteps clips a
// column's steps to those still held, and clamps the end against the clipped start so that a range
// wholly outside comes back empty, not reversed. meanPercent and traceSpan take such ranges and
// accept empty ones; movingAverage builds its own range and hands it to meanPercent.
ColumnSteps heldSteps(const PlotHistory& history, ColumnSteps steps) {
  const auto begin = static_cast<std::int64_t>(history.beginSeq());
  const auto end = static_cast<std::int64_t>(history.endSeq());
  const std::int64_t first = std::clamp(steps.first, begin, end);
  return {first, std::clamp(steps.end, first, end)};
}

double firingPercent(const PlotHistory& history, std::uint64_t seq) {
  if (history.cellCount() == 0) return 0.0;
  return 100.0 * history.firedCount(seq) / static_cast<double>(history.cellCount());
}

double meanPercent(const PlotHistory& history, ColumnSteps held) {
  if (held.first >= held.end) return 0.0;
  std::uint64_t fired = 0;
  for (auto seq = static_cast<std::uint64_t>(held.first);
       seq < static_cast<std::uint64_t>(held.end); ++seq) {
    fired += history.firedCount(seq);
  }
  if (history.cellCount() == 0) return 0.0;
  return 100.0 * static_cast<double>(fired) /
         (static_cast<double>(history.cellCount()) * static_cast<double>(held.end - held.first));
}

double movingAverage(const PlotHistory& history, std::uint64_t seq, int window) {
  const std::uint64_t steps = std::max(window, 1);
  // Tested before subtracting, as the unsigned difference would wrap early in a run. With window
  // 10, step 3 averages steps 0 to 3 and step 20 averages 11 to 20, less any already dropped.
  const std::uint64_t first =
      std::max(history.beginSeq(), seq + 1 >= steps ? seq + 1 - steps : std::uint64_t{0});
  return meanPercent(history,
                     {static_cast<std::int64_t>(first), static_cast<std::int64_t>(seq + 1)});
}

std::optional<TraceSpan> traceSpan(const PlotHistory& history, std::size_t trace,
                                   ColumnSteps held) {
  std::optional<TraceSpan> span;
  for (std::int64_t seq = held.first; seq < held.end; ++seq) {
    const double value = history.traceValue(trace, static_cast<std::uint64_t>(seq));
    // NaN marks a step without a value. It must be skipped before the span starts, because
    // std::min and std::max would keep a NaN held in their first argument.
    if (std::isnan(value)) continue;
    if (!span) {
      span = TraceSpan{value, value, value};
    } else {
      span->low = std::min(span->low, value);
      span->high = std::max(span->high, value);
      span->last = value;
    }
  }
  return span;
}

}  // namespace zellnetz
