// Loads arbitrary bytes as a net description file in both editions.
#include <cstddef>
#include <cstdint>

#include "base/edition.h"
#include "base/text_sink.h"
#include "fuzz_support.h"
#include "net/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  Options options;
  options.netFile = fuzz::writeScratchFile(data, size, "net.txt");
  options.rowOffset = size % 3 == 0 ? -1 : 0;
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    StringSink protocol;
    LoadOutcome outcome = loadNet(options, *edition, protocol);
    if (outcome.error) {
      if (fuzz::isUnfitCharacter(*outcome.error)) continue;
      __builtin_trap();
    }
    // Every connection names a cell of the net or none.
    for (const auto& connection : outcome.net.connectionList()) {
      if (connection.target < kNoCell ||
          connection.target >= static_cast<std::int32_t>(outcome.net.cellCount())) {
        __builtin_trap();
      }
    }
    if (outcome.netError != !protocol.text().empty()) __builtin_trap();
  }
  return 0;
}
