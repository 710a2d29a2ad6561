// The matrix view: every placed cell as a block in its state's colour.
#pragma once

#include <cstdint>

#include "net/records.h"
#include "views/canvas.h"

namespace zellnetz {

// The matrix view (option "m", full edition): every placed cell as a block
// one grid unit wide and three high, `s` pixels per unit, below y = 20.

// The top and left edges of the cell's block in black; `onClick` selects the
// shorter top edge of the redraw on click.
void drawMatrixGridEdges(Canvas& canvas, const Cell& cell, std::int32_t s, bool onClick);
// The block interior by the cell's state (resting, firing, refractory).
void drawMatrixBlock(Canvas& canvas, const Cell& cell, std::int32_t s);
// Interiors of the display pass: one state colour, or the resting block.
void drawMatrixInterior(Canvas& canvas, const Cell& cell, std::int32_t s, Colour colour);
void drawMatrixRestingBlock(Canvas& canvas, const Cell& cell, std::int32_t s);

}  // namespace zellnetz
