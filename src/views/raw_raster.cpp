// Marking every held firing in the raw raster's bins.
#include "views/raw_raster.h"

#include "views/plot_bins.h"

namespace zellnetz {

// Sizes the grid from the held counts, then walks the steps once and marks the bin of each firing.
RawRaster rawRaster(const PlotHistory& history) {
  RawRaster raster;
  raster.steps = history.heldSteps();
  raster.cells = history.cellCount();
  // Set before the early return, so even an empty raster carries its first step number.
  raster.firstStep = history.stepNumber(history.beginSeq());
  if (raster.steps == 0 || raster.cells == 0) return raster;
  raster.stepsPerPixel = rawBinSide(raster.steps);
  raster.cellsPerPixel = rawBinSide(raster.cells);
  // Rounds up so a partial last bin keeps its column: 10 steps at 4 per pixel give 13 / 4 = 3
  // columns.
  raster.width = static_cast<int>((raster.steps + raster.stepsPerPixel - 1) / raster.stepsPerPixel);
  raster.height =
      static_cast<int>((raster.cells + raster.cellsPerPixel - 1) / raster.cellsPerPixel);
  raster.fired.assign(static_cast<std::size_t>(raster.width) * raster.height, 0);
  for (std::uint64_t seq = history.beginSeq(); seq < history.endSeq(); ++seq) {
    const std::size_t x = (seq - history.beginSeq()) / raster.stepsPerPixel;
    history.firings(seq).forEach([&](std::uint32_t cell) {
      const std::size_t y = cell / raster.cellsPerPixel;
      // Several firings may share a bin; writing 1 again changes nothing.
      raster.fired[y * static_cast<std::size_t>(raster.width) + x] = 1;
    });
  }
  return raster;
}

}  // namespace zellnetz
