// Reads arbitrary bytes as an input file against a small net and runs the
// input phase for a few steps.
#include <cstddef>
#include <cstdint>

#include "base/edition.h"
#include "engine/input_reader.h"
#include "fuzz_support.h"
#include "net/net.h"

namespace {

zellnetz::Net smallNet() {
  std::vector<zellnetz::Cell> cells(3);
  cells[0].name = "A";
  cells[1].name = "ABCDEF";
  cells[2].name = "***";
  for (auto& cell : cells) cell.threshold = 1.0;
  return zellnetz::Net(std::move(cells), std::vector<std::vector<zellnetz::Connection>>(3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  std::string path = fuzz::writeScratchFile(data, size, "input.txt");
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    Net net = smallNet();
    InputReader reader;
    if (const FileStatus error = reader.openInput(path, *edition)) {
      if (!fuzz::isUnfitCharacter(*error)) __builtin_trap();
      continue;
    }
    for (std::int32_t step = 0; step < 64; ++step) {
      bool stop = false;
      // A line whose characters Latin-1 cannot hold is the only error
      // that reading can meet; it names its line and ends the reading.
      if (const FileStatus error = reader.readInputRecords(net, step, stop)) {
        if (!fuzz::isUnfitCharacter(*error)) __builtin_trap();
        break;
      }
      if (reader.inputEnded() && !stop) __builtin_trap();
    }
    reader.close();
  }
  return 0;
}
