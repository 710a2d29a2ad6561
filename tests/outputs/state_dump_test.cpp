// The state dump, byte for byte.
#include "outputs/state_dump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::TempDir;

// Builds small nets in memory, dumps them with writeStateDump and compares the resulting file with
// the expected text. makeCell and makeConnection set just the identifying fields and leave the
// others unset, which shows in the dump as -1. smallNet and expectedSmallNetDump belong together:
// a change to one needs the matching change in the other. Further tests cover the header, the
// coordinate offsets, replacing a longer file and a net of several thousand cells.
Cell makeCell(std::string name, std::int32_t row, std::int32_t col) {
  Cell cell;
  cell.name = std::move(name);
  cell.row = row;
  cell.col = col;
  return cell;
}

// The target is an index into the net's cell list, not a name. The rule fields stay unset.
Connection makeConnection(std::int32_t target, double weight, std::int32_t delay) {
  Connection connection;
  connection.target = target;
  connection.weight = weight;
  connection.delay = delay;
  return connection;
}

// Cells in list order: "Cd" (learned values, two connections), then "Ab"
// (everything unset, one connection whose target was missing).
Net smallNet() {
  Cell cd = makeCell("Cd", 2, 9);
  cd.plasticity = 0.25;
  cd.plasticityBase = 0.1;  // not written: the dump carries the current value
  cd.decay = 0.875;
  cd.refractoryPeriod = 3;
  cd.threshold = 1.5;
  cd.plasticityStep = 0.0625;
  cd.potential = 7.0;  // state fields are not written
  cd.refractoryCount = 2;

  // Index 1 is "Ab", the second cell of the list below. The weight 0.125 is written with 2
  // decimals and comes out as 0.13.
  Connection toAb = makeConnection(1, 0.125, 2);
  toAb.initialWeight = 0.9;  // not written: the dump carries the current weight
  toAb.rule.maxWeight = 1.0;
  // Rounds to zero at 2 decimals and must keep its sign: the dump has "l -0.00".
  toAb.rule.learnIncrement = -0.004;
  toAb.rule.weightFactor = 1.0;
  toAb.rule.window = 5;
  toAb.transit = 1;
  Connection toCd = makeConnection(0, -0.5, kUnsetInt);

  // With no target cell the name is written empty, which leaves two blanks in a row in "c  0.30
  // 1".
  Connection dangling = makeConnection(kNoCell, 0.3, 1);
  // The lists of connections are matched to the cells by position: the first belongs to "Cd", the
  // second to "Ab".
  return Net({cd, makeCell("Ab", -1, -1)}, {{toAb, toCd}, {dangling}});
}

// The prefix stands before the header and the end line only; the lines of the cells are the same
// in both editions.
std::string expectedSmallNetDump(const std::string& prefix) {
  return prefix +
         "**** Zustand im Zeittakt 12 ****\r\n"
         "\r\n"
         "z Cd 2 9\r\n"
         "v 0.2500\r\n"
         "a 0.8750\r\n"
         "r 3\r\n"
         "s 1.50\r\n"
         "g -1.0000\r\n"
         "h 0.0625\r\n"
         "c Ab 0.13 2\r\n"
         "m 1.00\r\n"
         "l -0.00\r\n"
         "i 1.0000\r\n"
         "x 5\r\n"
         "c Cd -0.50 -1\r\n"
         "m -1.00\r\n"
         "l -1.00\r\n"
         "i -1.0000\r\n"
         "x -1\r\n"
         "\r\n"
         "z Ab -1 -1\r\n"
         "v -1.0000\r\n"
         "a -1.0000\r\n"
         "r -1\r\n"
         "s -1.00\r\n"
         "g -1.0000\r\n"
         "h -1.0000\r\n"
         "c  0.30 1\r\n"
         "m -1.00\r\n"
         "l -1.00\r\n"
         "i -1.0000\r\n"
         "x -1\r\n"
         "\r\n" +
         prefix + "**** Ende ****\r\n";
}

TEST(StateDump, SmallNetByteForByteInBothEditions) {
  struct Case {
    const Edition& edition;
    std::string prefix;
  };
  const Case cases[] = {{Edition::full(), ""}, {Edition::basic(), " "}};
  for (const auto& c : cases) {
    TempDir dir;
    auto path = (dir / "zustand.txt").string();
    ASSERT_EQ(writeStateDump(smallNet(), 12, Options{}, c.edition, path), std::nullopt);
    EXPECT_EQ(readFile(path), expectedSmallNetDump(c.prefix)) << c.edition.name;
  }
}

TEST(StateDump, EmptyNetHasHeaderBlankLineAndEnd) {
  struct Case {
    const Edition& edition;
    const char* text;
  };
  const Case cases[] = {
      {Edition::full(), "**** Zustand im Zeittakt 0 ****\r\n\r\n**** Ende ****\r\n"},
      {Edition::basic(), " **** Zustand im Zeittakt 0 ****\r\n\r\n **** Ende ****\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto path = (dir / "zustand.txt").string();
    ASSERT_EQ(writeStateDump(Net(), 0, Options{}, c.edition, path), std::nullopt);
    EXPECT_EQ(readFile(path), c.text);
  }
}

TEST(StateDump, HeaderCarriesTheTimeStep) {
  const std::int32_t steps[] = {7, -5, std::numeric_limits<std::int32_t>::min()};
  for (std::int32_t step : steps) {
    TempDir dir;
    auto path = (dir / "zustand.txt").string();
    ASSERT_EQ(writeStateDump(Net(), step, Options{}, Edition::full(), path), std::nullopt);
    // Cut at the first carriage return, so only the header line is compared.
    EXPECT_EQ(readFile(path).substr(0, readFile(path).find('\r')),
              "**** Zustand im Zeittakt " + std::to_string(step) + " ****");
  }
}

// The offsets that loading added come off again, each coordinate judged on
// its own: an unset row no longer keeps the column offset in the file.
TEST(StateDump, OffsetsComeOffEachSetCoordinate) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t row, col, colOffset, rowOffset;
    const char* line;
  };
  // The line gives row, then column. For the first case the row is 8 - 3 = 5 and the column 12 - 5
  // = 7. A coordinate of -1 means unset and stays -1, whatever its offset.
  const Case cases[] = {
      {8, 12, 5, 3, "z N 5 7"},
      {-1, 7, 5, 3, "z N -1 2"},
      {4, -1, 5, 3, "z N 1 -1"},
      {-1, -1, 5, 3, "z N -1 -1"},
      {8, 12, 0, 0, "z N 8 12"},
      {2, 2, 5, 3, "z N -1 -3"},  // a row that becomes -1 is written as such
      {kMin, kMax, -1, 1, "z N 2147483647 -2147483648"},  // wraps as loading did
  };
  for (const auto& c : cases) {
    Options options;
    options.colOffset = c.colOffset;
    options.rowOffset = c.rowOffset;
    TempDir dir;
    auto path = (dir / "zustand.txt").string();
    Net net({makeCell("N", c.row, c.col)}, {{}});
    ASSERT_EQ(writeStateDump(net, 0, options, Edition::full(), path), std::nullopt);
    std::string text = readFile(path);
    // The first "z " is the cell's line, since the header has only capital Z's.
    auto start = text.find("z ");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(text.substr(start, text.find('\r', start) - start), c.line) << c.row << " " << c.col;
  }
}

TEST(StateDump, SecondDumpReplacesTheFirst) {
  TempDir dir;
  auto path = (dir / "zustand.txt").string();
  // Longer than the dump, so a writer that merely overwrote the start of the file would leave some
  // of the x's at its end.
  testing::writeFile(path, std::string(5000, 'x'));
  ASSERT_EQ(writeStateDump(smallNet(), 12, Options{}, Edition::full(), path), std::nullopt);
  std::string first = readFile(path);
  ASSERT_EQ(writeStateDump(smallNet(), 12, Options{}, Edition::full(), path), std::nullopt);
  EXPECT_EQ(readFile(path), first);
  EXPECT_EQ(first, expectedSmallNetDump(""));
}

TEST(StateDump, LargeNetIsWrittenWhole) {
  // Many cells: the dump passes the writer's buffer many times over.
  std::vector<Cell> cells;
  std::vector<std::vector<Connection>> outputs;
  for (int i = 0; i < 5000; ++i) {
    // Names repeat every 1000 cells, while row and column run on. The searches below therefore
    // name the coordinates too: "c999" alone would match five cells.
    cells.push_back(makeCell("c" + std::to_string(i % 1000), i, i));
    // The last cell connects back to cell 0, so every target exists.
    outputs.push_back({makeConnection((i + 1) % 5000, 0.5, 1)});
  }
  Net net(std::move(cells), outputs);
  TempDir dir;
  auto path = (dir / "zustand.txt").string();
  ASSERT_EQ(writeStateDump(net, 3, Options{}, Edition::full(), path), std::nullopt);
  std::string text = readFile(path);
  EXPECT_NE(text.find("\r\nz c4 4 4\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nz c999 4999 4999\r\nv -1.0000\r\n"), std::string::npos);
  // The last 24 characters: 6 for the x line, 2 for the blank line and 16 for the end line. They
  // show that the end of the dump was not lost.
  EXPECT_EQ(text.substr(text.size() - 24), "x -1\r\n\r\n**** Ende ****\r\n");
}

}  // namespace
}  // namespace zellnetz
