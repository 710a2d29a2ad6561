// Canvas coordinates and the places of cells and connections in the net view.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "net/records.h"
#include "views/primitives.h"

namespace zellnetz {

// A coordinate computed in 64 bits, held within the int range. Positions
// far outside the window end up at the ends of the range, where everything
// drawn around them is clipped.
inline int clampedPosition(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The net view's grid: pixels per column and per row, and the centre of
// column 0 (the centre of row 0 is kNetViewTop).
inline constexpr int kColumnPitch = 8;
inline constexpr int kRowPitch = 18;
inline constexpr int kColumnZeroCentre = 10;

// Centre of a cell's glyph in the net view.
inline int columnCentreX(std::int32_t col) {
  return clampedPosition(std::int64_t{col} * kColumnPitch + kColumnZeroCentre);
}
inline int rowCentreY(std::int32_t row) {
  return clampedPosition(std::int64_t{row} * kRowPitch + kNetViewTop);
}
inline int cellCentreX(const Cell& cell) { return columnCentreX(cell.col); }
inline int cellCentreY(const Cell& cell) { return rowCentreY(cell.row); }

// Midpoint of a connection between two centres, halved toward zero: where
// its weight glyph sits.
inline int connectionMidpoint(int a, int b) { return clampedPosition((std::int64_t{a} + b) / 2); }

}  // namespace zellnetz
