// The legend pictures show the colour each entry names.
#include "shell/legend.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/test_support.h"

namespace zellnetz {
namespace {

// The loops stay inside the canvas, so each pixel read has a value to dereference.
std::set<Colour> coloursOf(const Canvas& canvas) {
  std::set<Colour> colours;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) colours.insert(*canvas.getPixel(x, y));
  }
  return colours;
}

// What each picture must show, and what it must not.
struct Expectation {
  // The two sets need not cover everything: a colour in neither of them is not checked, such as
  // white in "resting-low".
  std::set<Colour> shown;
  std::set<Colour> absent;
};

TEST(Legend, EveryPictureShowsTheColoursItsTextNames) {
  const std::map<std::string, Expectation> expected{
      {"resting-low", {{clBlack, clBlue}, {clRed, clLime}}},
      {"resting-high", {{clBlack, clBlue}, {clRed, clLime}}},
      {"fired", {{clBlack, clRed}, {clBlue, clLime}}},
      {"refractory", {{clBlack, clLime}, {clRed, clBlue}}},
      {"connection", {{clBlack, clRed}, {clLime}}},
      {"negative-weight", {{clBlack}, {clRed, clLime}}},
      {"self-connection", {{clBlack}, {clRed, clLime}}},
      {"overview", {{clBlack, clBlue, clRed, clLime, clSilver}, {clYellow}}},
      {"block-low", {{clYellow}, {clBlue, clRed, clLime}}},
      {"block-middle", {{clYellow, clBlue}, {clRed, clLime}}},
      {"block-high", {{clBlue}, {clRed, clLime}}},
      {"block-fired", {{clRed}, {clYellow, clBlue, clLime}}},
      {"block-refractory", {{clLime}, {clYellow, clBlue, clRed}}},
      {"graph", {{clBlack, clRed}, {clBlue}}},
      {"graph-bars", {{clBlack, clRed, clBlue}, {}}},
      {"table", {{clBlack}, {clRed, clBlue}}},
      {"command-bar", {{clLime}, {clWhite}}},
  };
  // The lookup fails for a picture that has no expectation, and this count, compared after the
  // loop, shows an expectation that no picture used. A new or renamed legend entry therefore needs
  // its row in the map.
  std::size_t checked = 0;
  for (const LegendEntry& entry : legendEntries()) {
    SCOPED_TRACE(std::string(entry.name));
    const auto it = expected.find(std::string(entry.name));
    ASSERT_NE(it, expected.end()) << "a legend picture without an expectation";
    // The pictures are drawn with the full edition, as the "block-" entries are not shown in the
    // basic one.
    const std::set<Colour> colours =
        coloursOf(drawLegendPicture(entry, Edition::full(), testing::testFont()));
    for (Colour colour : it->second.shown) EXPECT_TRUE(colours.contains(colour)) << colour;
    for (Colour colour : it->second.absent) EXPECT_FALSE(colours.contains(colour)) << colour;
    ++checked;
  }
  EXPECT_EQ(checked, expected.size()) << "an expectation without a legend picture";
}

// The upper part of a block turns blue only above half the threshold, the
// lower third above 1: the middle picture differs from both ends.
TEST(Legend, MatrixPicturesDifferByPotential) {
  std::map<std::string, std::size_t> blue;
  for (const LegendEntry& entry : legendEntries()) {
    if (!entry.name.starts_with("block-")) continue;
    const Canvas canvas = drawLegendPicture(entry, Edition::full(), testing::testFont());
    std::size_t count = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      // The comparison adds 1 for a blue pixel and 0 for another one.
      for (int x = 0; x < canvas.width(); ++x) count += *canvas.getPixel(x, y) == clBlue;
    }
    blue[std::string(entry.name)] = count;
  }
  EXPECT_EQ(blue["block-low"], 0u);
  EXPECT_GT(blue["block-middle"], 0u);
  // A rising count is asked for, not exact numbers, so the pictures may change in size as long as
  // a higher potential shows more blue.
  EXPECT_GT(blue["block-high"], blue["block-middle"]);
}

TEST(Legend, TheBasicEditionLeavesOutTheMatrixView) {
  for (const LegendEntry& entry : legendEntries()) {
    // The expected value comes from the name, so a new matrix picture has to begin with "block-"
    // and a picture of another view must not.
    EXPECT_EQ(entry.shownIn(Edition::basic()), !entry.name.starts_with("block-")) << entry.name;
    EXPECT_TRUE(entry.shownIn(Edition::full()));
  }
}

}  // namespace
}  // namespace zellnetz
