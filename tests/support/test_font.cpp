// The one font of the test run.
#include <memory>
#include <stdexcept>
#include <string>

#include "support/test_support.h"

namespace zellnetz::testing {

const Font& testFont() {
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto loaded = Font::load(error);
    if (!loaded) throw std::runtime_error("no font: " + error);
    return loaded;
  }();
  return *font;
}

}  // namespace zellnetz::testing
