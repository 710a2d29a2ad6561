// Mapping steps to columns and back, fitting, zooming and panning in time.
#include "views/plot_time_axis.h"

#include <algorithm>

namespace zellnetz {

namespace {

// Converts between step numbers and pixel columns using two values, level_ and origin_. fit,
// zoomAt and panBy change them; stepsOf and columnOf only read them, rounding down so that columns
// and steps left of the origin map correctly too.
constexpr int kMinLevel = -5;  // 32 columns a step
constexpr int kMaxLevel = 40;

// C++ division cuts towards zero, which would give -1 / 4 = 0 and let column -1 share a step with
// column 0; this gives -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

ColumnSteps PlotTimeAxis::stepsOf(std::int64_t column) const {
  if (level_ < 0) {
    const std::int64_t seq = origin_ + floorDiv(column, columnsPerStep());
    return {seq, seq + 1};
  }
  const std::int64_t first = origin_ + column * stepsPerColumn();
  return {first, first + stepsPerColumn()};
}

std::int64_t PlotTimeAxis::columnOf(std::int64_t seq) const {
  if (level_ < 0) return (seq - origin_) * columnsPerStep();
  return floorDiv(seq - origin_, stepsPerColumn());
}

void PlotTimeAxis::fit(std::int64_t first, std::int64_t end, int width) {
  const std::int64_t steps = std::max<std::int64_t>(end - first, 1);
  const std::int64_t columns = std::max(width, 1);
  level_ = 0;
  // The shifted 2 is the step width one level further in. Ten steps in 100 columns go to 20, 40,
  // then 80 columns and stop at level -3.
  if (steps <= columns) {
    while (level_ > kMinLevel && steps * (std::int64_t{2} << -level_) <= columns) --level_;
  } else {
    // Rounds up so a partly filled last column counts: 1000 steps in 300 columns need level 2, 250
    // columns.
    while (level_ < kMaxLevel && (steps + stepsPerColumn() - 1) / stepsPerColumn() > columns) {
      ++level_;
    }
  }
  origin_ = first;
}

void PlotTimeAxis::zoomAt(int notches, int column, int maxLevel) {
  // The step under the column, in 1/32 steps so that zooming in keeps it exact.
  const std::int64_t at = column;
  // Reads level_ at each call, so it gives the offset before and after the zoom. Column 10 at
  // level 0 and origin 0, one notch in: (320 - 160) / 32 makes the origin 5, and step 10 still
  // begins at column 10.
  const auto fineOffset = [&] {
    return level_ < 0 ? at * 32 / columnsPerStep() : at * 32 * stepsPerColumn();
  };
  const std::int64_t fine = origin_ * 32 + fineOffset();
  level_ = std::clamp(level_ - notches, kMinLevel, std::max(std::min(maxLevel, kMaxLevel), 0));
  origin_ = floorDiv(fine - fineOffset(), 32);
}

void PlotTimeAxis::panBy(int columns) {
  if (level_ < 0) {
    origin_ -= floorDiv(columns, static_cast<int>(columnsPerStep()));
  } else {
    origin_ -= columns * stepsPerColumn();
  }
}

std::int64_t tickSpacing(const PlotTimeAxis& axis, int minColumns) {
  const double columnsPerStep = axis.level() < 0 ? static_cast<double>(axis.columnsPerStep())
                                                 : 1.0 / static_cast<double>(axis.stepsPerColumn());
  for (std::int64_t power = 1;; power *= 10) {
    for (const std::int64_t factor : {1, 2, 5}) {
      // At 8 steps a column and minColumns 60, 200 steps span 25 columns and 500 span 62.5, so 500
      // is returned.
      if (static_cast<double>(factor * power) * columnsPerStep >= minColumns) return factor * power;
    }
    if (power > (std::int64_t{1} << 50)) return power;
  }
}

}  // namespace zellnetz
