// The net's grid pitch, and where each overview mark lies on an axis.
#include "views/overview_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "views/net_extent.h"

namespace zellnetz {

namespace {

// Canvas coordinates far outside any window are held here.
constexpr double kCoordinateLimit = 1e9;

int canvasPixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::floor(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

// The most common difference between neighbours along the second member
// among points with the same first member; 0 when there is none.
double commonStep(std::vector<std::pair<double, double>>& points) {
  std::sort(points.begin(), points.end());
  std::vector<double> steps;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const double step = points[k].second - points[k - 1].second;
    if (points[k].first == points[k - 1].first && step > 0.0) steps.push_back(step);
  }
  std::sort(steps.begin(), steps.end());
  double best = 0.0;
  std::size_t bestCount = 0;
  for (std::size_t first = 0; first < steps.size();) {
    std::size_t end = first;
    while (end < steps.size() && steps[end] == steps[first]) ++end;
    // Ties go to the smaller step, which comes first.
    if (end - first > bestCount) {
      best = steps[first];
      bestCount = end - first;
    }
    first = end;
  }
  return best;
}

}  // namespace

GridPitch gridPitchOf(const Net& net, const Options& options, const Edition& edition) {
  std::vector<std::pair<double, double>> byRow;
  std::vector<std::pair<double, double>> byColumn;
  for (const Cell& cell : net.cells()) {
    if (cell.col == kUnsetInt) continue;
    const double x = cellPictureX(cell, options, edition);
    const double y = cellPictureY(cell, options, edition);
    byRow.emplace_back(y, x);
    byColumn.emplace_back(x, y);
  }
  const double x = commonStep(byRow);
  const double y = commonStep(byColumn);
  return {x, y};
}

MarkAxis::MarkAxis(double gridPitch, double ownExtent, double viewScale, double viewOrigin)
    : pitch(std::isfinite(gridPitch) && gridPitch > 0.0 ? gridPitch : 0.0),
      extent(ownExtent),
      scale(viewScale),
      origin(viewOrigin) {
  if (pitch <= 0.0) return;
  const double free = std::clamp((pitch - extent) * scale, 0.0, kCoordinateLimit);
  // Whole pixels only: a gap rounded up would leave the marks too little.
  const auto whole = static_cast<int>(free);
  gap = whole < kMinMarkGap ? 0 : whole;
}

MarkAxis::Span MarkAxis::span(double centre) const {
  if (pitch <= 0.0) {
    const int width = std::max(1, canvasPixel(extent * scale));
    const int middle = canvasPixel((centre - origin) * scale);
    return {middle - width / 2, middle - width / 2 + width};
  }
  const int from = canvasPixel((centre - pitch / 2.0 - origin) * scale);
  const int to = canvasPixel((centre + pitch / 2.0 - origin) * scale);
  const int first = from + gap / 2;
  const int end = to - (gap - gap / 2);
  return {first, std::max(end, first + 1)};
}

int MarkAxis::narrowest() const {
  if (pitch <= 0.0) return std::max(1, canvasPixel(extent * scale));
  return std::max(1, canvasPixel(pitch * scale) - gap);
}

MarkAxes markAxes(const GridPitch& pitch, double extentX, double extentY,
                  const ViewTransform& view) {
  MarkAxes axes{{pitch.x, extentX, view.scale, view.originX},
                {pitch.y, extentY, view.scale, view.originY}};
  const auto touchAlong = [&view](MarkAxis& axis, const MarkAxis& other) {
    if (other.touching() && axis.pitch > 0.0 && axis.pitch * view.scale < kTouchingPitch) {
      axis.gap = 0;
    }
  };
  touchAlong(axes.x, axes.y);
  touchAlong(axes.y, axes.x);
  return axes;
}

}  // namespace zellnetz
