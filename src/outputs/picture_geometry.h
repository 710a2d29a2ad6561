// The parts of the window that the picture files show, from the canvas's size.
#pragma once

#include <cstdint>

#include "views/primitives.h"

namespace zellnetz {

// The parts of the window that the picture files show, from the canvas's
// (the window's outer) size. The bitmap shows rows 19 … H − 28, the PCL job
// rows 20 … H − 28, both from column 0.

inline constexpr int kBitmapTopRow = 19;
inline constexpr int kPclTopRow = kNetViewTop;
inline constexpr int kPictureBottomMargin = 28;

// 16 × ((W − 15) div 16): a multiple of 16, so a row of 24-bit pixels fills
// whole 4-byte words and needs no filler. Never negative: for W < 15 the
// quotient truncates to 0.
std::int64_t bitmapWidth(int canvasWidth);

// H − 46, the number of rows from 19 to H − 28; 0 for a window lower than
// 46 pixels, which gets a valid bitmap of no rows instead of a negative
// height (a negative height would mean top-down rows that are not there).
std::int64_t bitmapHeight(int canvasHeight);

// Trunc((W − 15) / 4) + 1 bytes per raster row, each byte four pixels. A
// window narrower than 12 pixels gives zero or less by the formula; it sends
// empty raster rows instead of a negative count.
std::int64_t pclBytesPerRow(int canvasWidth);

}  // namespace zellnetz
