// The matrix view: every placed cell as a coloured block.
#include "views/matrix_view.h"
#include "views/coordinates.h"
#include "views/net_view_geometry.h"

#include <algorithm>
#include <cmath>

#include "views/primitives.h"

namespace zellnetz {

namespace {

// Block corners are computed in 64 bits from a grid position and a block
// size that both come from outside, then clamped: blocks and their edges
// are upright, so a clamped corner draws the same visible pixels as the
// exact one.
// Pixel position of grid column `units` and grid row `units` below the top.
int gridX(std::int64_t units, std::int32_t s) { return clampedPosition(units * s); }
int gridY(std::int64_t units, std::int32_t s) { return clampedPosition(units * s + kNetViewTop); }

// The block's interior; its top and left edges lie one pixel outside.
struct BlockRect {
  int left;    // k·s + 1
  int right;   // (k + 1)·s + 1
  int top;     // r·s + top + 1
  int bottom;  // (r + 3)·s + top
};

BlockRect interiorOf(const Cell& cell, std::int32_t s) {
  const std::int64_t k = cell.col;
  const std::int64_t r = cell.row;
  return {clampedPosition(k * s + 1), clampedPosition((k + 1) * s + 1),
          clampedPosition(r * s + kNetViewTop + 1),
          clampedPosition((r + kBlockHeightUnits) * s + kNetViewTop)};
}

void setPenAndBrush(Canvas& canvas, Colour colour) {
  canvas.setPenColour(colour);
  canvas.setBrushColour(colour);
}

void restorePenAndBrush(Canvas& canvas) {
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
}

// The potential as the block shows it: not below 0 (NaN counts as below),
// not above the threshold.
double limitedPotential(const Cell& cell) {
  double p = cell.potential;
  if (!(p >= 0.0)) p = 0.0;
  if (p > cell.threshold) p = cell.threshold;
  return p;
}

}  // namespace

void drawMatrixGridEdges(Canvas& canvas, const Cell& cell, std::int32_t s, bool onClick) {
  const std::int64_t k = cell.col;
  const std::int64_t r = cell.row;
  const int left = gridX(k, s);
  const int top = gridY(r, s);
  // The redraw on click ends the top edge one pixel earlier, so it leaves
  // the column of the next block's left edge alone.
  const int topEnd = onClick ? gridX(k + 1, s) : clampedPosition((k + 1) * s + 1);
  canvas.setPenColour(clBlack);
  canvas.moveTo(left, top);
  canvas.lineTo(topEnd, top);
  canvas.moveTo(left, top);
  canvas.lineTo(left, gridY(r + kBlockHeightUnits, s));
}

void drawMatrixInterior(Canvas& canvas, const Cell& cell, std::int32_t s, Colour colour) {
  const BlockRect box = interiorOf(cell, s);
  setPenAndBrush(canvas, colour);
  canvas.rectangle(box.left, box.top, box.right, box.bottom);
  restorePenAndBrush(canvas);
}

void drawMatrixRestingBlock(Canvas& canvas, const Cell& cell, std::int32_t s) {
  const BlockRect box = interiorOf(cell, s);
  const std::int64_t r = cell.row;
  // The lower part is the block's last grid unit, the upper part the rest.
  const std::int64_t split = r + kBlockHeightUnits - 1;
  const int lowerTop = clampedPosition(split * s + kNetViewTop);
  const int upperBottom = clampedPosition(split * s + kNetViewTop + 1);
  const double q = limitedPotential(cell) + 2.0;
  // Truncated in floating point: a huge threshold has no int value.
  const double halfThreshold = std::trunc(cell.threshold / 2.0);

  setPenAndBrush(canvas, clYellow);
  canvas.rectangle(box.left, box.top, box.right, box.bottom);
  setPenAndBrush(canvas, clBlue);
  if (q > 3.0) canvas.rectangle(box.right, box.bottom, box.left, lowerTop);
  if (q > halfThreshold) canvas.rectangle(box.right, upperBottom, box.left, box.top);
  restorePenAndBrush(canvas);
}

void drawMatrixBlock(Canvas& canvas, const Cell& cell, std::int32_t s) {
  if (cell.refractoryCount <= 0) {
    drawMatrixRestingBlock(canvas, cell, s);
  } else if (cell.refractoryCount == cell.refractoryPeriod) {
    drawMatrixInterior(canvas, cell, s, clRed);
  } else {
    drawMatrixInterior(canvas, cell, s, clLime);
  }
}

}  // namespace zellnetz
