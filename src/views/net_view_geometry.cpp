// The places of the cells in the net and matrix views, for drawing and for finding them.
#include "views/net_view_geometry.h"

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
  const std::int64_t limit = std::int64_t{2 * kRingRadius} * (2 * kRingRadius);
  return dx * dx + dy * dy <= limit || (dx + 1) * (dx + 1) + (dy + 1) * (dy + 1) <= limit;
}

std::optional<std::size_t> NetViewGeometry::cellAt(const Net& net, int x, int y) const {
  if (layout_ == Layout::None) return std::nullopt;
  for (std::size_t index = net.cellCount(); index-- > 0;) {
    if (hits(net.cell(index), x, y)) return index;
  }
  return std::nullopt;
}

}  // namespace zellnetz
