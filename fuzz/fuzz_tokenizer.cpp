// Feeds arbitrary lines to the word and number reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int reader = 0; reader < 3; ++reader) {
    std::string_view line = input;
    // Every call must take something off the line or find it empty.
    for (std::size_t guard = 0; guard <= size + 1 && !line.empty(); ++guard) {
      std::size_t before = line.size();
      bool error = false;
      if (reader == 0) {
        std::string_view word = zellnetz::nextWord(line);
        if (word.size() > before) __builtin_trap();
      } else if (reader == 1) {
        (void)zellnetz::readInt(line, error);
      } else {
        (void)zellnetz::readReal(line, error);
      }
      // A reader never makes the line longer.
      if (line.size() > before) __builtin_trap();
    }
  }
  return 0;
}
