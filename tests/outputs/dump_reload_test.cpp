// A dump is itself a net description: loading it gives the same net back
// (with the lists reversed), however often the two alternate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/loader.h"
#include "outputs/state_dump.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::TempDir;

// What a load leaves behind: the net, whether the description had errors such as a missing target,
// and the text the loader wrote to its protocol.
struct Loaded {
  Net net;
  bool netError = false;
  std::string protocol;
};

// Takes the options by value, so setting the path leaves the caller's offsets and file name as
// they were. A net error is no failure here; the tests check that flag themselves.
Loaded load(const std::string& path, Options options, const Edition& edition) {
  options.netFile = path;
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, edition, protocol);
  EXPECT_FALSE(outcome.error.has_value()) << path;
  return {std::move(outcome.net), outcome.netError, protocol.text()};
}

std::string dump(const Net& net, const Options& options, const Edition& edition,
                 const std::string& path) {
  // An empty result means the dump was written. The text is then read back from disk, so the tests
  // compare what the file really holds.
  EXPECT_EQ(writeStateDump(net, 0, options, edition, path), std::nullopt);
  return readFile(path);
}

// The cell names of the "z" lines, in file order.
std::vector<std::string> cellLines(const std::string& dumpText) {
  std::vector<std::string> lines;
  for (std::size_t at = dumpText.find("\nz "); at != std::string::npos;
       at = dumpText.find("\nz ", at + 1)) {
    // Starts after the line feed and stops before the CR, so this relies on CR LF endings. For
    // "\nz A 8 12\r" found at 0, the CR is at 9 and 9 - 0 - 1 gives the eight characters "z A 8
    // 12".
    lines.push_back(dumpText.substr(at + 1, dumpText.find('\r', at) - at - 1));
  }
  return lines;
}

// The two offsets differ, so mixing up row and column would change the positions.
Options withOffsets() {
  Options options;
  options.colOffset = 5;
  options.rowOffset = 3;
  return options;
}

TEST(DumpReload, SameNetAfterEveryRoundTripInBothEditions) {
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    TempDir dir;
    const Options options = withOffsets();
    Loaded original = load(testing::fixture("outputs/learned_net.txt").string(), options, *edition);
    ASSERT_FALSE(original.netError);
    // Learning has moved a weight since loading.
    original.net.setWeight(original.net.firstOutput(1), 0.3456);

    std::string first = dump(original.net, options, *edition, (dir / "first.txt").string());
    // Each load starts from the text of the dump before it, so a value that drifted in either
    // direction would make the third dump differ from the first.
    Loaded reloaded = load((dir / "first.txt").string(), options, *edition);
    std::string second = dump(reloaded.net, options, *edition, (dir / "second.txt").string());
    Loaded again = load((dir / "second.txt").string(), options, *edition);
    std::string third = dump(again.net, options, *edition, (dir / "third.txt").string());

    EXPECT_EQ(third, first) << edition->name;
    // Positions are dumped without the offsets: A stands at row 11 and column 17 in the net and is
    // written as 8 and 12. Otherwise each round trip would add 3 and 5 again.
    EXPECT_EQ(cellLines(first), (std::vector<std::string>{"z B -1 7", "z A 8 12"}));
    EXPECT_EQ(cellLines(second), (std::vector<std::string>{"z A 8 12", "z B -1 7"}));
    EXPECT_NE(second, first) << "loading reverses the lists";
  }
}

TEST(DumpReload, ReloadedFieldsComeFromTheDumpedValues) {
  TempDir dir;
  const Options options = withOffsets();
  Loaded original =
      load(testing::fixture("outputs/learned_net.txt").string(), options, Edition::full());
  ASSERT_EQ(original.net.cellCount(), 2u);
  Cell& a = original.net.cells()[1];
  ASSERT_EQ(a.name, "A");
  a.plasticity = 0.75;  // learned; plasticityBase stays 0.5
  // Set to a nonzero value to show that the potential does not survive the dump: the reloaded cell
  // is back at 0.
  a.potential = 3.0;
  auto path = (dir / "zustand.txt").string();
  dump(original.net, options, Edition::full(), path);

  Loaded reloaded = load(path, options, Edition::full());
  ASSERT_EQ(reloaded.net.cellCount(), 2u);
  // Loading the dump reverses the list: A now comes first.
  const Cell& reloadedA = reloaded.net.cells()[0];
  const Cell& b = reloaded.net.cells()[1];
  ASSERT_EQ(reloadedA.name, "A");
  // The dumped 8 and 12 get the offsets again on loading: 8 + 3 and 12 + 5.
  EXPECT_EQ(reloadedA.row, 11);
  EXPECT_EQ(reloadedA.col, 17);
  // The unset row keeps the column's offset from piling up.
  EXPECT_EQ(b.row, -1);
  EXPECT_EQ(b.col, 12);
  EXPECT_EQ(reloadedA.threshold, 12.35);
  EXPECT_EQ(reloadedA.plasticity, 0.75);
  // The dump carries a single plasticity, which sets both fields on loading, so the old base of
  // 0.5 is gone.
  EXPECT_EQ(reloadedA.plasticityBase, 0.75);
  EXPECT_EQ(reloadedA.potential, 0.0);
  auto connections = reloaded.net.outputList(0);
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].weight, 0.13);
  EXPECT_EQ(connections[0].initialWeight, 0.13);
  EXPECT_EQ(connections[0].delay, 2);
  EXPECT_EQ(connections[0].rule.window, 3);
  // Targets are indices into the cell list, and that list is now reversed, so the target is
  // checked by its cell's name.
  EXPECT_EQ(reloaded.net.cells()[static_cast<std::size_t>(connections[0].target)].name, "B");
}

TEST(DumpReload, MissingTargetIsReportedAgain) {
  TempDir dir;
  Loaded original =
      load(testing::fixture("outputs/missing_target.txt").string(), Options{}, Edition::full());
  // A missing target sets the net error flag but does not fail the load, so the net can still be
  // dumped.
  ASSERT_TRUE(original.netError);
  auto path = (dir / "zustand.txt").string();
  std::string text = dump(original.net, Options{}, Edition::full(), path);
  // The missing name is written as an empty word, hence the two spaces after the c. Loading finds
  // no cell for it and reports the line again, this time without the original name.
  EXPECT_NE(text.find("\r\nc  0.50 2\r\n"), std::string::npos) << text;

  Loaded reloaded = load(path, Options{}, Edition::full());
  EXPECT_TRUE(reloaded.netError);
  EXPECT_EQ(reloaded.protocol, ">c  0.50 2\r\n****Zelle fehlt****\r\n");
  ASSERT_EQ(reloaded.net.cellCount(), 1u);
  // The good connection arrives whole.
  auto connections = reloaded.net.outputList(0);
  ASSERT_EQ(connections.size(), 2u);
  // The reversed list puts the good connection second; its target 0 is the net's only cell, the
  // one it starts from.
  EXPECT_EQ(connections[1].target, 0);
  EXPECT_EQ(connections[1].weight, 0.25);
}

}  // namespace
}  // namespace zellnetz
