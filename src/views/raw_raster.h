// The raw spike raster of the held steps: one pixel per step and cell, or per bin.
#pragma once

#include <cstdint>
#include <vector>

#include "views/plot_history.h"

namespace zellnetz {

// Column x stands for the steps beginSeq + x * stepsPerPixel onwards, row y
// for the cells y * cellsPerPixel onwards in list order (row 0 = the list
// head); a pixel is set when any cell of its bin fired in any step of it.
struct RawRaster {
  int width = 0;
  int height = 0;
  std::int64_t firstStep = 0;  // the step number of column 0
  std::uint64_t steps = 0;
  std::uint64_t cells = 0;
  std::uint64_t stepsPerPixel = 1;
  std::uint64_t cellsPerPixel = 1;
  std::vector<std::uint8_t> fired;  // width * height, row by row, 1 = fired

  bool at(int x, int y) const { return fired[static_cast<std::size_t>(y) * width + x] != 0; }
};

// The raster of every step the history holds, binned by rawBinSide so that
// neither side passes 4,096 pixels. Empty (0 × 0) without steps or cells.
RawRaster rawRaster(const PlotHistory& history);

}  // namespace zellnetz
