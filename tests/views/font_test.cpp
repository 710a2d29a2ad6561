// The font: glyph boxes, widths and rendering.
#include "views/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::testFont;
using Pixels = std::set<std::pair<int, int>>;

constexpr int kCellHeight = 14;

Pixels rendered(std::string_view text, bool bold) {
  Pixels pixels;
  testFont().render(text, kCellHeight, bold, [&](int x, int y) { pixels.insert({x, y}); });
  return pixels;
}

TEST(Font, TallAndDeepLettersFillTheCell) {
  for (bool bold : {false, true}) {
    int top = INT_MAX, bottom = INT_MIN;
    // Umlauts reach highest, descenders lowest (bytes in Windows-1252).
    for (auto [x, y] : rendered("\xC4\xD6\xDCgjpqy|", bold)) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    EXPECT_GE(top, 0) << bold;
    EXPECT_LE(top, 1) << bold;
    EXPECT_LE(bottom, kCellHeight - 1) << bold;
    EXPECT_GE(bottom, kCellHeight - 3) << bold;
  }
}

TEST(Font, WidthsAddUpAndMatchTheRenderedAdvance) {
  for (bool bold : {false, true}) {
    const Font& font = testFont();
    EXPECT_EQ(font.textWidth("", kCellHeight, bold), 0);
    const int a = font.textWidth("Ze", kCellHeight, bold);
    const int b = font.textWidth("lle", kCellHeight, bold);
    EXPECT_GT(a, 0);
    EXPECT_EQ(font.textWidth("Zelle", kCellHeight, bold), a + b);
    EXPECT_EQ(font.render("Zelle", kCellHeight, bold, [](int, int) {}), a + b);
  }
  EXPECT_GT(testFont().textWidth("Zelle", kCellHeight, true),
            testFont().textWidth("Zelle", kCellHeight, false));
}

TEST(Font, BytesAreWindowsAnsiCharacters) {
  struct Case {
    const char* byte;
    const char* base;  // a letter the glyph must differ from
  };
  const Case cases[] = {
      {"\xE4", "a"},  // ä
      {"\xC4", "A"},  // Ä
      {"\xDF", "B"},  // ß
      {"\x80", "C"},  // euro sign in Windows-1252
      {"\x9A", "s"},  // š in Windows-1252
  };
  for (const Case& c : cases) {
    const Pixels glyph = rendered(c.byte, false);
    EXPECT_FALSE(glyph.empty()) << c.base;
    EXPECT_NE(glyph, rendered(c.base, false)) << c.base;
  }
  // ä and Ä carry their base letter's shape plus the dots above.
  const Pixels umlaut = rendered("\xE4", false);
  for (const auto& p : rendered("a", false)) EXPECT_TRUE(umlaut.count(p));
  // Two bytes of UTF-8 stay two characters.
  EXPECT_EQ(testFont().textWidth("\xC3\xA4", kCellHeight, false),
            testFont().textWidth("\xC3", kCellHeight, false) +
                testFont().textWidth("\xA4", kCellHeight, false));
}

// Runs in a fresh process, where fontconfig reads a configuration that
// lists no font directory.
TEST(FontDeathTest, NoFontOnTheMachineIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testing::TempDir dir;
        testing::writeFile(dir / "fonts.conf",
                           "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
        setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
        std::string error;
        const bool loaded = Font::load(error) != nullptr;
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(loaded ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "no font");
}

}  // namespace
}  // namespace zellnetz
