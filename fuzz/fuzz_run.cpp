// Runs the whole program on arbitrary bytes: the bytes up to a pair of NUL
// bytes are the net description file, the rest is the input file. The size
// picks a view, so the views draw the extreme values that odd nets produce.
// Each input runs in a scratch directory: start-up, single steps with the
// log open, the dump, a repaint and the window's close.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "fuzz_support.h"
#include "shell/program.h"
#include "shell/window_port.h"
#include "views/canvas.h"

namespace {

const std::vector<std::string> kViewOptions[] = {
    {}, {"v"}, {"V"}, {"g"}, {"G", "R", "3"}, {"k"}, {"m", "2"}, {"v", "g", "m", "1", "d", "5"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  const fuzz::FuzzFiles files = fuzz::writeFuzzFiles(data, size, "run");
  std::vector<std::string> parameters{"F", files.options.netFile, files.options.inputFile};
  const auto& view = kViewOptions[size % std::size(kViewOptions)];
  parameters.insert(parameters.end(), view.begin(), view.end());

  const Edition& edition = *files.edition;
  Canvas canvas(400, 300, fuzz::systemFont());
  fuzz::SilentPort port;
  Program program(parameters, edition, canvas, port);
  program.paint();
  program.openLog();
  // Single steps only: a run until stop lasts as long as the input says,
  // up to 2^31 steps.
  for (int step = 0; step < 24; ++step) program.keyPressed(' ');
  program.dumpState();
  program.redrawView();
  program.windowClosing();
  return 0;
}
