// Glyph primitives of the views: circles, level fills and the command bar.
#pragma once

#include "views/canvas.h"

namespace zellnetz {

// y of grid row 0 in the net view and the matrix view.
inline constexpr int kNetViewTop = 20;

// An ellipse with the box (x - r, y - r, x + r, y + r) in the current pen
// and brush.
void drawCircle(Canvas& canvas, int x, int y, int r);

// A disc (x, y, r) whose filled level moves from oldLevel to newLevel.
struct LevelFill {
  int x;
  int y;
  int newLevel;
  int r;
  int oldLevel;
  Colour colour;
};

// The chords of the circle (x, y, r) between the old level and the new one:
// raising fills levels old … new - 1 in `colour`, lowering paints levels
// new … old - 1 white. Leaves the pen in that colour.
void fillLevel(Canvas& canvas, const LevelFill& fill);

// The lime bar over rows 0 … 18 across the window; leaves pen black and
// brush white.
void drawCommandBar(Canvas& canvas);

}  // namespace zellnetz
