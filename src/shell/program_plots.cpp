// The program's plot outputs: the raw raster and the plot picture.
#include "outputs/plot_data.h"
#include "outputs/raster_png.h"
#include "shell/program.h"
#include "views/plot_view.h"
#include "views/png_writer.h"

namespace zellnetz {

// The path is noted only after a write that gave no error, so after a failure lastWritten() still
// names the previous file.
void Program::saveRaster(const std::string& path) {
  if (auto error = saveRawRasterPng(rawRaster(plots_), path)) {
    report(*error);
  } else {
    noteWritten(path);
  }
}

void Program::savePlot(const std::string& path, int width, int height) {
  // A canvas of its own, with the window's font, keeps the plot off the window's picture.
  Canvas picture(width, height, canvas_.font());
  PlotView view;
  view.draw(picture, {plots_, sim_.net});
  // The namespace must be named: inside the class, plain savePng means the members, which return
  // nothing to test.
  if (auto error = zellnetz::savePng(picture, path)) {
    report(*error);
  } else {
    noteWritten(path);
  }
}

// Firings go first, and an error there skips the rates. If only the rates fail, the firings are
// already written but not noted.
void Program::savePlotData(const std::string& path, int window) {
  const std::string ratePath = ratePathBeside(path);
  if (auto error = writePlotSpikes(plots_, sim_.net, path)) {
    report(*error);
  } else if (auto rateError = writePlotRates(plots_, window, ratePath)) {
    report(*rateError);
  } else {
    noteWritten(path);
  }
}

bool Program::traceCell(const std::string& name) {
  const std::int32_t cell = sim_.net.findCell(name);
  return cell != kNoCell && plots_.addTrace(sim_.net, static_cast<std::uint32_t>(cell));
}

}  // namespace zellnetz
