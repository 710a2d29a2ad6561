// The view transform's arithmetic: zoom around a point, fit, centre, steps.
#include "views/view_transform.h"

#include <algorithm>
#include <cmath>

namespace zellnetz {

namespace {

// Rows 0 … 18 hold the command bar.
constexpr int kBarHeight = 19;
// Free pixels around a fitted net.
constexpr double kFitMargin = 4.0;
// Two scales this close count as the same step.
constexpr double kSameScale = 1e-9;

double middleX(const PixelRect& rect) { return rect.left + rect.width / 2.0; }
double middleY(const PixelRect& rect) { return rect.top + rect.height / 2.0; }

}  // namespace

PixelRect netViewport(int canvasWidth, int canvasHeight) {
  return {0, kBarHeight, std::max(canvasWidth, 0), std::max(canvasHeight - kBarHeight, 0)};
}

double limitedScale(double scale) {
  if (std::isnan(scale)) return 1.0;
  return std::clamp(scale, kMinScale, kMaxScale);
}

ViewTransform zoomedAround(const ViewTransform& view, double scale, double x, double y) {
  const double newScale = limitedScale(scale);
  return {newScale, view.toPictureX(x) - x / newScale, view.toPictureY(y) - y / newScale};
}

ViewTransform fittedTo(const PictureBox& box, const PixelRect& viewport) {
  if (box.empty() || viewport.empty()) return {};
  const double roomX = std::max(viewport.width - 2 * kFitMargin, 1.0);
  const double roomY = std::max(viewport.height - 2 * kFitMargin, 1.0);
  const double scale =
      limitedScale(std::min(roomX / (box.right - box.left), roomY / (box.bottom - box.top)));
  return centredOn({scale, 0.0, 0.0}, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0,
                   viewport);
}

ViewTransform centredOn(const ViewTransform& view, double x, double y, const PixelRect& viewport) {
  return {view.scale, x - middleX(viewport) / view.scale, y - middleY(viewport) / view.scale};
}

ViewTransform oneToOne(const ViewTransform& view, const PictureBox& box,
                       const PixelRect& viewport) {
  // What lies left of or above the canvas is cut off unzoomed too.
  const bool fitsUnzoomed =
      !box.empty() && box.right <= viewport.right() && box.bottom <= viewport.bottom();
  if (fitsUnzoomed) return {};
  const ViewTransform around = zoomedAround(view, 1.0, middleX(viewport), middleY(viewport));
  return {1.0, std::round(around.originX), std::round(around.originY)};
}

double steppedScale(double scale, int steps, double lowest) {
  const double floor = std::min(limitedScale(lowest), kMaxScale);
  double next = scale;
  for (int k = 0; k < std::abs(steps); ++k) {
    const double stepped = steps > 0 ? next * kZoomStep : next / kZoomStep;
    // Passing 1:1 stops there: the unzoomed picture is one step away from
    // its neighbours, whatever scale the steps started from.
    const bool passesOne = (next < 1.0 - kSameScale && stepped > 1.0 + kSameScale) ||
                           (next > 1.0 + kSameScale && stepped < 1.0 - kSameScale);
    next = passesOne ? 1.0 : stepped;
  }
  return std::clamp(next, floor, kMaxScale);
}

}  // namespace zellnetz
