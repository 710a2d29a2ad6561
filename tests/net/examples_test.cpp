// Every shipped example net loads completely.
#include <gtest/gtest.h>

#include <filesystem>

#include "net/loader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

// A typo in a shipped example shows up as a missing cell or an empty net.
TEST(Examples, EveryExampleNetLoadsCompletelyInBothEditions) {
  int nets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing::sourceDir() / "examples")) {
    const std::string name = entry.path().filename().string();
    // The folder also holds the matching input files, so entries are picked by suffix. The suffix
    // "_net.txt" has 8 characters, which is the count cut off below: "abc_net.txt" needs
    // "abc_input.txt" beside it.
    if (!name.ends_with("_net.txt")) continue;
    ++nets;
    EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() /
                                        (name.substr(0, name.size() - 8) + "_input.txt")))
        << name;
    for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
      Options options;
      options.netFile = entry.path().string();
      StringSink protocol;
      LoadOutcome outcome = loadNet(options, *edition, protocol);
      EXPECT_FALSE(outcome.error.has_value()) << name;
      EXPECT_FALSE(outcome.netError) << name << ": " << protocol.text();
      EXPECT_GE(outcome.net.cellCount(), 2u) << name;
      for (const Cell& cell : outcome.net.cells()) {
        // -1 is the unset value, and loading supplies no default for these three fields, so each
        // example has to set them itself, by a line of the cell or a defaults line.
        EXPECT_NE(cell.threshold, -1.0) << name << " " << cell.name;
        EXPECT_NE(cell.decay, -1.0) << name << " " << cell.name;
        EXPECT_NE(cell.refractoryPeriod, -1) << name << " " << cell.name;
      }
    }
  }
  // Without a lower bound, an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(nets, 3);
}

}  // namespace
}  // namespace zellnetz
