#pragma once

#include <algorithm>
#include <cstdint>

#include "net/edition.h"
#include "net/net.h"
#include "net/options.h"
#include "views/canvas.h"

namespace zellnetz {

// Layout of the net view. Positions far outside the window are held at the
// ends of the int range, where everything drawn around them is clipped.
inline int clampedPosition(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}
inline int cellCentreX(const Cell& cell) {
  return clampedPosition(std::int64_t{cell.col} * 8 + 10);
}
inline int cellCentreY(const Cell& cell) {
  return clampedPosition(std::int64_t{cell.row} * 18 + 20);
}
// Top-left corner of the cell's label.
int cellLabelX(const Cell& cell);
int cellLabelY(const Cell& cell);
// Midpoint of a connection between two centres, halved toward zero.
inline int connectionMidpoint(int a, int b) { return clampedPosition((std::int64_t{a} + b) / 2); }

// Potential level P and weight level W as drawn; both are clamped so that
// any threshold, potential or weight can be shown (see net_view.cpp).
std::int32_t potentialLevel(const Cell& cell);
std::int32_t weightLevel(double shownWeight, const Cell& target);

// Glyphs of one cell or connection, used by the whole drawings below and by
// the time step.
void drawCellRing(Canvas& canvas, const Cell& cell);
void drawCellLabel(Canvas& canvas, const Cell& cell, const Edition& edition);
void drawRestingGlyph(Canvas& canvas, const Cell& cell, std::int32_t fromLevel,
                      std::int32_t toLevel);
void drawFiringGlyph(Canvas& canvas, const Cell& cell);
void drawRefractoryGlyph(Canvas& canvas, const Cell& cell);
// Ring, then the fill from `fromLevel` to `toLevel` at the midpoint (mx, my).
void drawWeightGlyph(Canvas& canvas, int mx, int my, std::int32_t fromLevel, std::int32_t toLevel);
void drawNegativeWeightMark(Canvas& canvas, int mx, int my, const Edition& edition);

// The whole view at start-up (rings and labels, weight glyphs of `weight`).
void drawNetViewInitial(Net& net, const Options& options, const Edition& edition, Canvas& canvas);
// The whole view for a repaint or a redraw on click; `onClick` selects the
// matrix view's shorter top edge.
void drawNetView(Net& net, const Options& options, const Edition& edition, Canvas& canvas,
                 bool onClick);

}  // namespace zellnetz
