// The plots' shared time axis: which steps each pixel column shows.
#pragma once

#include <cstdint>

namespace zellnetz {

// The steps of one pixel column, as sequence numbers [first, end).
struct ColumnSteps {
  std::int64_t first;
  std::int64_t end;
};

// A column shows a power of two of steps, or a step spans a power of two of
// columns; zooming goes one power of two at a time. Column 0 begins at the
// step `origin`. Whole steps per column keep the columns that a new step
// adds apart from the ones drawn before it.
class PlotTimeAxis {
 public:
  // Zoomed in at most to this many columns a step.
  static constexpr int kMaxColumnsPerStep = 32;

  int level() const { return level_; }
  std::int64_t origin() const { return origin_; }
  std::int64_t stepsPerColumn() const { return level_ >= 0 ? std::int64_t{1} << level_ : 1; }
  std::int64_t columnsPerStep() const { return level_ < 0 ? std::int64_t{1} << -level_ : 1; }

  ColumnSteps stepsOf(std::int64_t column) const;
  // The column where step `seq` begins (may lie outside the plot).
  std::int64_t columnOf(std::int64_t seq) const;

  // The steps first … end - 1 in `width` columns, as large as they fit,
  // beginning at the left edge.
  void fit(std::int64_t first, std::int64_t end, int width);
  // `notches` powers of two in (> 0) or out, the step under `column` staying
  // under it. Out no further than `maxLevel`.
  void zoomAt(int notches, int column, int maxLevel);
  // Moves the picture `columns` to the right (a drag to the right shows
  // earlier steps).
  void panBy(int columns);
  // The first column shows `seq`.
  void startAt(std::int64_t seq) { origin_ = seq; }

 private:
  int level_ = 0;
  std::int64_t origin_ = 0;
};

// The step spacing of the time axis's labels: 1, 2 or 5 times a power of
// ten, at least `minColumns` columns apart.
std::int64_t tickSpacing(const PlotTimeAxis& axis, int minColumns);

}  // namespace zellnetz
