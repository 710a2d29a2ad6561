// Pixel rows of the canvas for the picture writers.
#pragma once

#include <cstdint>

#include "views/canvas.h"
#include "views/colour.h"

namespace zellnetz {

// Reads pixel rows of a canvas for the picture writers. A point outside the
// surface has no colour; the pictures show it as white paper.
class CanvasRowReader {
 public:
  explicit CanvasRowReader(const Canvas& canvas) : canvas_(canvas) {}

  // Selects row y; a row outside the surface reads as white throughout.
  void selectRow(std::int64_t y) {
    row_ = y >= 0 && y < canvas_.height() ? canvas_.row(static_cast<int>(y)) : nullptr;
  }
  Colour at(std::int64_t x) const {
    if (row_ == nullptr || x < 0 || x >= canvas_.width()) return clWhite;
    return row_[x];
  }

 private:
  const Canvas& canvas_;
  const Colour* row_ = nullptr;
};

}  // namespace zellnetz
