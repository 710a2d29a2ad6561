// The places of the cells in the net and matrix views, for drawing and for finding them.
#include "views/net_view_geometry.h"

#include <cmath>

#include "views/coordinates.h"
#include "views/primitives.h"

namespace zellnetz {

namespace {

// A block's edges in 64 bits, before any clamping: grid columns k … k + 1
// and rows r … r + 3 below the view's top.
struct BlockEdges {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

BlockEdges blockEdges(const Cell& cell, std::int32_t blockSize) {
  const std::int64_t left = std::int64_t{cell.col} * blockSize;
  const std::int64_t top = std::int64_t{cell.row} * blockSize + kNetViewTop;
  return {left, top, left + blockSize, top + std::int64_t{kBlockHeightUnits} * blockSize};
}

// The weight glyph's ring, or the "n" written from the midpoint on (a text
// cell of the canvas font, about 10 by 16 pixels).
bool onWeightGlyph(PicturePoint point, int mx, int my, bool negative) {
  if (negative) return point.x >= mx && point.x <= mx + 10 && point.y >= my && point.y <= my + 16;
  const double dx = point.x - mx;
  const double dy = point.y - my;
  // The ring's pixels reach one pixel beyond its radius (a pixel counts
  // where its corner or its centre lies inside, as for the cells).
  const double radius = kWeightRingRadius + 1.0;
  return dx * dx + dy * dy <= radius * radius;
}

// Distance of `point` from the segment between (ax, ay) and (bx, by).
double distanceToSegment(PicturePoint point, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((point.x - ax) * dx + (point.y - ay) * dy) / length2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return std::hypot(point.x - (ax + t * dx), point.y - (ay + t * dy));
}

// How close the connection from `cell` to `target` passes `point`, as
// drawn; glyph hits count as distance -1.
double connectionDistance(PicturePoint point, const Cell& cell, const Cell& target, double weight) {
  const int cx = cellCentreX(cell);
  const int cy = cellCentreY(cell);
  if (cell.row == target.row && cell.col == target.col) {
    const double loopX = static_cast<double>(cx) + kSelfLoopRight;
    const double loopY = static_cast<double>(cy) - kSelfLoopUp;
    return std::abs(std::hypot(point.x - loopX, point.y - loopY) - kSelfLoopRadius);
  }
  const int tx = cellCentreX(target);
  const int ty = cellCentreY(target);
  const int mx = connectionMidpoint(cx, tx);
  const int my = connectionMidpoint(cy, ty);
  if (onWeightGlyph(point, mx, my, !(weight >= 0))) return -1.0;
  return distanceToSegment(point, cx, cy, tx, ty);
}

}  // namespace

NetViewGeometry NetViewGeometry::of(const Options& options, const Edition& edition) {
  if (!options.drawsNet()) return NetViewGeometry(Layout::None, 0);
  if (options.matrixView && edition.hasMatrixView) return blocks(options.matrixBlockSize);
  return rings();
}

PixelPoint NetViewGeometry::centre(const Cell& cell) const {
  if (layout_ != Layout::Blocks) return {cellCentreX(cell), cellCentreY(cell)};
  const PixelRect block = area(cell);
  return {clampedPosition((std::int64_t{block.left} + block.right) / 2),
          clampedPosition((std::int64_t{block.top} + block.bottom) / 2)};
}

PixelRect NetViewGeometry::area(const Cell& cell) const {
  if (layout_ != Layout::Blocks) {
    const std::int64_t x = cellCentreX(cell);
    const std::int64_t y = cellCentreY(cell);
    return {clampedPosition(x - kRingRadius), clampedPosition(y - kRingRadius),
            clampedPosition(x + kRingRadius), clampedPosition(y + kRingRadius)};
  }
  const BlockEdges block = blockEdges(cell, blockSize_);
  return {clampedPosition(block.left), clampedPosition(block.top), clampedPosition(block.right),
          clampedPosition(block.bottom)};
}

bool NetViewGeometry::hits(const Cell& cell, int x, int y) const {
  if (layout_ == Layout::None || cell.col == kUnsetInt) return false;
  if (layout_ == Layout::Blocks) {
    const BlockEdges block = blockEdges(cell, blockSize_);
    return x >= block.left && x <= block.right && y >= block.top && y <= block.bottom;
  }
  // A pixel counts when the point the mouse reports (its corner) or its
  // centre, where the canvas tests whether the ring's disc covers it, lies
  // within the radius; in halves of a pixel, that is 2·dx or 2·dx + 1.
  const std::int64_t dx = 2 * (std::int64_t{x} - cellCentreX(cell));
  const std::int64_t dy = 2 * (std::int64_t{y} - cellCentreY(cell));
  constexpr std::int64_t kDiameter = 2 * std::int64_t{kRingRadius};
  const std::int64_t limit = kDiameter * kDiameter;
  return dx * dx + dy * dy <= limit || (dx + 1) * (dx + 1) + (dy + 1) * (dy + 1) <= limit;
}

std::optional<std::uint32_t> NetViewGeometry::connectionAt(const Net& net, PicturePoint point,
                                                           double tolerance) const {
  if (layout_ != Layout::Rings) return std::nullopt;
  std::optional<std::uint32_t> found;
  double nearest = tolerance;
  // In drawing order: what comes later lies on top and wins a tie.
  for (std::size_t index = 0; index < net.cellCount(); ++index) {
    const Cell& cell = net.cell(index);
    if (cell.row == kUnsetInt) continue;
    const ConnectionRange range = net.outputs(index);
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const std::int32_t target = net.target(k);
      if (target < 0 || static_cast<std::size_t>(target) >= net.cellCount()) continue;
      const Cell& to = net.cell(static_cast<std::size_t>(target));
      if (to.row == kUnsetInt) continue;
      const double distance = connectionDistance(point, cell, to, net.weight(k));
      if (distance <= nearest) {
        nearest = distance;
        found = k;
      }
    }
  }
  return found;
}

std::optional<std::size_t> NetViewGeometry::cellAt(const Net& net, int x, int y) const {
  if (layout_ == Layout::None) return std::nullopt;
  for (std::size_t index = net.cellCount(); index-- > 0;) {
    if (hits(net.cell(index), x, y)) return index;
  }
  return std::nullopt;
}

}  // namespace zellnetz
