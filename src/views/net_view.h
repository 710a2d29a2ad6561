// The net view: cells as rings with their state, connections with weight glyphs.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"
#include "views/canvas.h"
#include "views/coordinates.h"
#include "views/drawn_levels.h"

namespace zellnetz {

// Top-left corner of the cell's label.
int cellLabelX(const Cell& cell);
int cellLabelY(const Cell& cell);

// Potential level P and weight level W as drawn; both are clamped so that
// any threshold, potential or weight can be shown (see net_view.cpp).
std::int32_t potentialLevel(const Cell& cell);
std::int32_t weightLevel(double shownWeight, const Cell& target);
std::int32_t weightLevel(double shownWeight, double targetThreshold);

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
// The weight glyph's fill moved from one level to another, without its ring:
// what a step changes of it.
void redrawWeightFill(Canvas& canvas, int mx, int my, std::int32_t fromLevel, std::int32_t toLevel);
void drawNegativeWeightMark(Canvas& canvas, int mx, int my, const Edition& edition);

// The whole view at start-up (rings and labels, weight glyphs of `weight`).
void drawNetViewInitial(const Net& net, const ViewSettings& view, DrawnLevels& levels);
// The whole view for a repaint or a redraw on click; `onClick` selects the
// matrix view's shorter top edge.
void drawNetView(const Net& net, const ViewSettings& view, DrawnLevels& levels, bool onClick);

}  // namespace zellnetz
