#pragma once

#include <cstdint>

#include "net/edition.h"
#include "net/net.h"
#include "net/options.h"
#include "views/canvas.h"

namespace zellnetz {

// Layout of the net view.
inline int cellCentreX(const TZelle& cell) { return cell.col * 8 + 10; }
inline int cellCentreY(const TZelle& cell) { return cell.row * 18 + 20; }

// Potential level P and weight level W as drawn; both are clamped so that
// any threshold, potential or weight can be shown (see net_view.cpp).
std::int32_t potentialLevel(const TZelle& cell);
std::int32_t weightLevel(double shownWeight, const TZelle& target);

// Glyphs of one cell or connection, used by the whole drawings below and by
// the time step.
void drawCellRing(Canvas& canvas, const TZelle& cell);
void drawCellLabel(Canvas& canvas, const TZelle& cell, const Edition& edition);
void drawRestingGlyph(Canvas& canvas, const TZelle& cell, std::int32_t fromLevel,
                      std::int32_t toLevel);
void drawFiringGlyph(Canvas& canvas, const TZelle& cell);
void drawRefractoryGlyph(Canvas& canvas, const TZelle& cell);
// Ring, then the fill from `fromLevel` to `toLevel` at the midpoint (mx, my).
void drawWeightGlyph(Canvas& canvas, int mx, int my, std::int32_t fromLevel,
                     std::int32_t toLevel);
void drawNegativeWeightMark(Canvas& canvas, int mx, int my, const Edition& edition);

// The whole view at start-up (rings and labels, weight glyphs of `weight`).
void drawNetViewInitial(Net& net, const Options& options, const Edition& edition,
                        Canvas& canvas);
// The whole view for a repaint or a redraw on click; `onClick` selects the
// matrix view's shorter top edge.
void drawNetView(Net& net, const Options& options, const Edition& edition, Canvas& canvas,
                 bool onClick);

}  // namespace zellnetz
