// Where the net view and the matrix view put each cell, and which cell lies at a point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"

namespace zellnetz {

// A pixel of the canvas.
struct PixelPoint {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A rectangle of pixels, its edges included.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The radius of a cell's ring in the net view.
inline constexpr int kRingRadius = 16;
// A block of the matrix view is one grid unit wide and this many high.
inline constexpr int kBlockHeightUnits = 3;
// The ring of a connection's weight glyph around the connection's midpoint.
inline constexpr int kWeightRingRadius = 7;
// A connection of a cell to itself (or to a cell at the same place) is a
// circle of this radius around the cell's centre moved by the offsets.
inline constexpr int kSelfLoopRadius = 15;
inline constexpr int kSelfLoopRight = 5;
inline constexpr int kSelfLoopUp = 7;

// A point of the unzoomed picture, between pixels where the zoom puts it.
struct PicturePoint {
  double x = 0.0;
  double y = 0.0;
};

// The place of every cell in the view that the options select: a ring
// around the cell's centre in the net view, a block of grid units in the
// matrix view. The drawing and the hit test (tooltips) both read it, so a
// cell is found where it is drawn. A plain value: copy it freely.
class NetViewGeometry {
 public:
  enum class Layout : std::uint8_t { None, Rings, Blocks };

  // The view that `options` select in `edition`: blocks with option "m" in
  // an edition with the matrix view, rings with another net view option,
  // none otherwise.
  static NetViewGeometry of(const Options& options, const Edition& edition);
  static NetViewGeometry rings() { return NetViewGeometry(Layout::Rings, 0); }
  static NetViewGeometry blocks(std::int32_t blockSize) {
    return NetViewGeometry(Layout::Blocks, blockSize);
  }

  Layout layout() const { return layout_; }
  bool showsMatrix() const { return layout_ == Layout::Blocks; }
  std::int32_t blockSize() const { return blockSize_; }

  // The centre of the cell's ring, or the middle of its block.
  PixelPoint centre(const Cell& cell) const;
  // The ring's bounding square, or the block with its top and left edges
  // and the next block's (what the hit test counts as the block).
  PixelRect area(const Cell& cell) const;
  // Whether (x, y) lies on or in the cell's ring, or on its block.
  bool hits(const Cell& cell, int x, int y) const;
  // The list index of the placed cell drawn at (x, y): cells drawn later
  // lie on top, so the last one in the list that covers it.
  std::optional<std::size_t> cellAt(const Net& net, int x, int y) const;
  // The connection (its index) drawn at `point` of the net view, between
  // placed cells: its weight glyph (or the "n" of a negative weight) first,
  // the last one drawn on top; else the line (or the circle of a loop)
  // that passes nearest, within `tolerance` pixels. Empty in the matrix
  // view, which draws no connections. A walk over every connection.
  std::optional<std::uint32_t> connectionAt(const Net& net, PicturePoint point,
                                            double tolerance) const;

 private:
  NetViewGeometry(Layout layout, std::int32_t blockSize) : layout_(layout), blockSize_(blockSize) {}

  Layout layout_;
  std::int32_t blockSize_;
};

}  // namespace zellnetz
