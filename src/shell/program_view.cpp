// The program's view commands: zoom, move, fit, find a cell, scroll the traces.
#include <algorithm>
#include <cmath>

#include "shell/cell_details.h"
#include "shell/program.h"
#include "views/log_records.h"
#include "views/net_extent.h"
#include "views/net_view_geometry.h"
#include "views/primitives.h"
#include "views/trace_view.h"

namespace zellnetz {

namespace {

constexpr int kTenths = 10;

}  // namespace

PictureBox Program::netExtent() const { return netPictureBox(sim_.net, options_, edition_); }

// Worked out from the canvas size at each call, so it follows a resized window. The qualified name
// reaches the free function that this member hides.
CanvasRect Program::netViewport() const {
  return zellnetz::netViewport(canvas_.width(), canvas_.height());
}

double Program::fittedScale() const { return fittedTo(netExtent(), netViewport()).scale; }

// A fit is computed anew at each call, so view_.transform counts only while the view is not
// fitted.
void Program::applyView() {
  display_.setTransform(view_.fitted ? fittedTo(netExtent(), netViewport()) : view_.transform);
}

// The wish is stored even when no net view is shown, so a zoom set before the start-up is there
// for a later applyView().
void Program::changeView(const ViewTransform& transform, bool fitted) {
  // Leaving a fitted view counts as a change even at an equal transform, because the fitted flag
  // still has to be cleared.
  const bool same = !fitted && !view_.fitted && transform == display_.transform();
  if (same && zoomable()) return;
  view_.transform = transform;
  view_.fitted = fitted;
  if (!zoomable()) return;
  // Has to be read before applyView() replaces the display's transform.
  const bool wasIdentity = display_.transform().isIdentity();
  applyView();
  if (display_.transform().isIdentity() && !wasIdentity) {
    // The unzoomed drawing paints over what is there; the zoomed picture
    // must go first.
    const CanvasRect viewport = netViewport();
    canvas_.setPenColour(clWhite);
    canvas_.rectangle(viewport.left, viewport.top, viewport.right(), viewport.bottom());
    canvas_.setPenColour(clBlack);
  }
  display_.showMovedView(sim_.net);
  drawCommandBar(canvas_);
}

void Program::zoomSteps(int steps, double x, double y) {
  if (!zoomable()) return;
  const ViewTransform& now = display_.transform();
  // The net may shrink until it fits, but a small net stops at 1:1: a fit of 0.3 gives a limit of
  // 0.3, a fit of 2 gives 1.
  const double lowest = std::min(fittedScale(), 1.0);
  const double scale = steppedScale(now.scale, steps, lowest);
  // Returning here also leaves a fitted view fitted when the scale cannot change further.
  if (scale == now.scale) return;
  changeView(zoomedAround(now, scale, x, y), false);
}

void Program::zoomStepsAtCentre(int steps) {
  const CanvasRect viewport = netViewport();
  zoomSteps(steps, viewport.left + viewport.width / 2.0, viewport.top + viewport.height / 2.0);
}

// Before the start-up the origin comes from the stored view state, as the display does not have
// that state yet.
void Program::zoomTo(double scale) {
  const ViewTransform& now = zoomable() ? display_.transform() : view_.transform;
  changeView({limitedScale(scale), now.originX, now.originY}, false);
}

void Program::fitView() { changeView(fittedTo(netExtent(), netViewport()), true); }

void Program::viewOneToOne() {
  changeView(oneToOne(display_.transform(), netExtent(), netViewport()), false);
}

void Program::panBy(double dx, double dy) {
  if (!zoomable() || (dx == 0.0 && dy == 0.0)) return;
  const ViewTransform& now = display_.transform();
  // The origin is in picture units, so canvas pixels are divided by the scale: at scale 2, a drag
  // of 10 pixels to the right lowers originX by 5.
  changeView({now.scale, now.originX - dx / now.scale, now.originY - dy / now.scale}, false);
}

// With a viewport 800 pixels wide, one column moves the picture by -80 pixels.
void Program::panByTenths(int columns, int rows) {
  const CanvasRect viewport = netViewport();
  // Ctrl+Right shows what lies to the right: the picture moves left.
  panBy(-static_cast<double>(columns) * viewport.width / kTenths,
        -static_cast<double>(rows) * viewport.height / kTenths);
}

ViewScroll Program::viewScroll() const {
  if (!zoomable()) return {};
  const NetBoxes boxes{netExtent(), netCentreBox(sim_.net, options_, edition_)};
  return zellnetz::viewScroll(boxes, display_.transform(), netViewport());
}

void Program::scrollViewTo(ScrollDirection direction, int value) {
  if (!zoomable()) return;
  changeView(scrolledTo(display_.transform(), netViewport(), direction, value), false);
}

bool Program::centreOnCell(const std::string& name) {
  if (!started()) return false;
  const std::int32_t index = sim_.net.findCell(name);
  if (index < 0) return false;
  const Cell& cell = sim_.net.cell(static_cast<std::size_t>(index));
  // A cell without a column has no place in the picture to centre on.
  if (cell.col == kUnsetInt) return false;
  // In the table and graph the cell counts as found, though no view moves.
  if (!options_.drawsNet()) return true;
  const ViewTransform& now = display_.transform();
  changeView(centredOn(now, cellPictureX(cell, options_, edition_),
                       cellPictureY(cell, options_, edition_), netViewport()),
             false);
  return true;
}

std::optional<std::size_t> Program::cellAt(int x, int y) const {
  if (!started()) return std::nullopt;
  const ViewTransform& view = display_.transform();
  // Without zoom, and in the table or graph, canvas and picture points are the same and need no
  // conversion.
  if (!options_.drawsNet() || view.isIdentity()) {
    return cellAtPoint(sim_.net, options_, edition_, x, y);
  }
  if (y < netViewport().top) return std::nullopt;
  // The pixel's middle is converted and rounded down, not towards zero: 1.875 gives picture pixel
  // 1, and -0.25 gives -1, where a plain cast would give 0 and could hit a cell at the edge.
  const double pictureX = std::floor(view.toPictureX(x + 0.5));
  const double pictureY = std::floor(view.toPictureY(y + 0.5));
  // Converting a double that int cannot hold is undefined, so far-off points are turned away
  // before the casts.
  constexpr double kLimit = 1e9;
  if (std::abs(pictureX) > kLimit || std::abs(pictureY) > kLimit) return std::nullopt;
  return cellAtPoint(sim_.net, options_, edition_, static_cast<int>(pictureX),
                     static_cast<int>(pictureY));
}

std::optional<std::uint32_t> Program::connectionAt(int x, int y) const {
  if (!started() || !options_.drawsNet()) return std::nullopt;
  const ViewTransform& view = display_.transform();
  // The overview draws no connections.
  if (view.isOverview()) return std::nullopt;
  // Zoomed, the net is shown only from the viewport's top downwards, so a point above it meets no
  // connection.
  if (!view.isIdentity() && y < netViewport().top) return std::nullopt;
  // The middle of the canvas pixel, where the picture's pixels have their
  // coordinates at their own middles.
  const PicturePoint point{view.toPictureX(x + 0.5) - 0.5, view.toPictureY(y + 0.5) - 0.5};
  // Canvas pixels on either side of a line that still count as on it.
  constexpr double kTolerance = 2.5;
  // Dividing by the scale keeps the reach equal on the screen: at scale 5 it is 0.5 picture units,
  // still 2.5 canvas pixels.
  return NetViewGeometry::of(options_, edition_)
      .connectionAt(sim_.net, point, kTolerance / view.scale);
}

// The index must be one of the net's cells. Edges are rounded outwards, so the rectangle covers
// each pixel the cell touches.
CanvasRect Program::cellOnCanvas(std::size_t index) const {
  const Cell& cell = sim_.net.cell(index);
  const PictureBox box = cellPictureBox(cell, options_, edition_);
  const ViewTransform& view = display_.transform();
  const double left = std::floor(view.toCanvasX(box.left));
  const double top = std::floor(view.toCanvasY(box.top));
  const double right = std::ceil(view.toCanvasX(box.right));
  const double bottom = std::ceil(view.toCanvasY(box.bottom));
  // Limits each edge before the cast; even the difference of two opposite limits, 2e8, still fits
  // an int.
  const auto held = [](double value) {
    constexpr double kLimit = 1e8;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
  };
  // At least one pixel each way, so a cell stays findable when zoomed far out or when both its
  // edges meet the same limit.
  return {held(left), held(top), std::max(held(right) - held(left), 1),
          std::max(held(bottom) - held(top), 1)};
}

int Program::traceWindowSize() const {
  return options_.anyGraph() ? edition_.graphWindow : edition_.tableWindow;
}

void Program::scrollTrace(int positions) {
  if (!started() || options_.drawsNet() || options_.spikeList) return;
  // Positions count from 1. With 100 cells and a window of 20 the last start is 81; with fewer
  // cells than the window it is 1, unless the present start is already higher.
  const auto cells = static_cast<std::int64_t>(sim_.net.cellCount());
  // A start beyond the last full window (option "d") is not pulled back by
  // scrolling on.
  const std::int64_t last =
      std::max<std::int64_t>({1, cells - traceWindowSize() + 1, std::int64_t{options_.traceStart}});
  // Added in 64 bits, so a large scroll cannot overflow before it is clamped.
  const std::int64_t wanted = std::int64_t{options_.traceStart} + positions;
  const auto start = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 1, last));
  if (start == options_.traceStart) return;
  // Options and view state each hold the start, and both are set so that they agree.
  options_.traceStart = start;
  view_.traceStart = start;
  requestLogHeader(display_.log().records());
  // Before the first step only the log's header is requested; the names on the canvas are left
  // alone.
  if (sim_.timeStep != 0) {
    redrawTraceHeaderNames(
        sim_.net, {options_, edition_, canvas_, display_.trace(), display_.log().records()});
  }
}

}  // namespace zellnetz
