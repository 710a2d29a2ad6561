// The editor's net writer on arbitrary bytes as a net description file: load,
// save, load again. Beyond the sanitizers: saving never fails in the scratch
// folder, the saved file loads without a file error, and for a net whose
// names the round trip is meant for (unique, non-empty, without blanks or
// control characters) the second load is the same net: the same cell and
// connection counts, and saving it gives the same file again.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>

#include "base/edition.h"
#include "base/options.h"
#include "base/text_sink.h"
#include "edit/net_writer.h"
#include "fuzz_support.h"
#include "net/loader.h"

namespace {

std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool namesHoldTheRoundTrip(const zellnetz::Net& net) {
  std::unordered_set<std::string> seen;
  for (const zellnetz::Cell& cell : net.cells()) {
    if (cell.name.empty() || !seen.insert(cell.name).second) return false;
    for (char c : cell.name) {
      if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
    }
  }
  return true;
}

zellnetz::LoadOutcome load(const std::string& path, const zellnetz::Edition& edition) {
  zellnetz::Options options;
  options.netFile = path;
  zellnetz::StringSink protocol;
  return zellnetz::loadNet(options, edition, protocol);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  const Edition& edition = size % 2 == 0 ? Edition::full() : Edition::basic();
  const LoadOutcome first = load(fuzz::writeScratchFile(data, size, "written.net"), edition);
  if (first.error) {
    if (fuzz::isUnfitCharacter(*first.error)) return 0;
    __builtin_trap();
  }
  const std::string saved = fuzz::scratchDirectory() + "/saved.net";
  if (writeNetDescription(first.net, Options{}, saved)) __builtin_trap();
  const LoadOutcome second = load(saved, edition);
  if (second.error) __builtin_trap();
  if (!namesHoldTheRoundTrip(first.net)) return 0;
  if (second.net.cells().size() != first.net.cells().size()) __builtin_trap();
  if (second.net.firstOutput(second.net.cells().size()) !=
      first.net.firstOutput(first.net.cells().size())) {
    __builtin_trap();
  }
  const std::string savedAgain = fuzz::scratchDirectory() + "/saved_again.net";
  if (writeNetDescription(second.net, Options{}, savedAgain)) __builtin_trap();
  if (contentsOf(saved) != contentsOf(savedAgain)) __builtin_trap();
  return 0;
}
