// The system font for the targets that draw (kept apart so that the export
// target links without the views).
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"

namespace zellnetz::fuzz {

const Font& systemFont() {
  static const std::unique_ptr<Font> loaded = [] {
    std::string error;
    auto font = Font::load(error);
    if (!font) std::abort();
    return font;
  }();
  return *loaded;
}

}  // namespace zellnetz::fuzz
