// The scroll bars' arithmetic: ranges in canvas pixels of the current scale.
#include "views/view_scroll.h"

#include <algorithm>
#include <cmath>

namespace zellnetz {

namespace {

// Scroll positions are ints: a net far larger than any window is held to
// this many pixels either way.
constexpr double kPositionLimit = 1e9;

int position(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kPositionLimit, kPositionLimit));
}

// One axis: the net's drawn extent [drawnFirst, drawnEnd) and its centres'
// [centreFirst, centreLast] in picture pixels; the view's origin and its
// first canvas pixel and width along the axis.
struct AxisFacts {
  double drawnFirst;
  double drawnEnd;
  double centreFirst;
  double centreLast;
  double origin;
  int viewFirst;
  int viewSize;
};

ScrollAxis axisOf(const AxisFacts& facts, double scale) {
  ScrollAxis axis;
  axis.page = std::max(facts.viewSize, 1);
  axis.value = position(std::round(facts.origin * scale + facts.viewFirst));
  axis.minimum = std::min(position(std::floor(facts.drawnFirst * scale)), axis.value);
  axis.maximum = std::max(position(std::ceil(facts.drawnEnd * scale) - facts.viewSize), axis.value);
  const double shownFirst = facts.origin + facts.viewFirst / scale;
  const double shownEnd = facts.origin + (facts.viewFirst + facts.viewSize) / scale;
  axis.needed = facts.centreFirst < shownFirst || facts.centreLast >= shownEnd;
  return axis;
}

}  // namespace

ViewScroll viewScroll(const NetBoxes& net, const ViewTransform& view, const CanvasRect& viewport) {
  if (net.drawn.empty() || viewport.empty() || !(view.scale > 0.0)) return {};
  const AxisFacts horizontal{net.drawn.left, net.drawn.right, net.centres.left, net.centres.right,
                             view.originX,   viewport.left,   viewport.width};
  const AxisFacts vertical{net.drawn.top, net.drawn.bottom, net.centres.top, net.centres.bottom,
                           view.originY,  viewport.top,     viewport.height};
  return {axisOf(horizontal, view.scale), axisOf(vertical, view.scale)};
}

ViewTransform scrolledTo(const ViewTransform& view, const CanvasRect& viewport,
                         ScrollDirection direction, int value) {
  ViewTransform moved = view;
  if (direction == ScrollDirection::Horizontal) {
    moved.originX = (value - viewport.left) / view.scale;
  } else {
    moved.originY = (value - viewport.top) / view.scale;
  }
  return moved;
}

}  // namespace zellnetz
