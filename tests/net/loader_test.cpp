// Loading net description files: both passes, defaults, fills and errors.
#include "net/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>

#include "base/sys_io.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using namespace std::string_literals;
using testing::TempDir;
using testing::writeFile;

// Keeps the outcome and the protocol text of one load together, so a test can check the net, the
// error flag and the reports of the same run.
struct Loaded {
  LoadOutcome outcome;
  std::string protocol;
  // The reference points into this object. Calling it on a temporary, as in
  // shape(load(lines).net()), works only within that one expression; tests that keep a net take a
  // copy through netOf.
  const Net& net() const { return outcome.net; }
};

// The last line gets its line end too: {"z A", "s 2"} becomes "z A\r\ns 2\r\n". Files without a
// final line end go through loadText directly.
std::string crlfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// Takes the options by value because it overwrites netFile with the path of the file it has just
// written; the other fields, such as the position offsets, reach the loader as the caller set
// them.
Loaded loadText(std::string_view text, const Edition& edition = Edition::full(),
                Options options = {}) {
  TempDir dir;
  writeFile(dir / "net.txt", text);
  options.netFile = (dir / "net.txt").string();
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, edition, protocol);
  // The message is evaluated only when the check fails, so the error is dereferenced only if there
  // is one.
  EXPECT_FALSE(outcome.error.has_value()) << outcome.error->text();
  return {std::move(outcome), protocol.text()};
}

Loaded load(std::initializer_list<std::string_view> lines, const Edition& edition = Edition::full(),
            Options options = {}) {
  return loadText(crlfLines(lines), edition, std::move(options));
}

// Returns the net by value, so it outlives the load. The protocol and the error flag are dropped;
// tests that need them call load instead.
Net netOf(std::initializer_list<std::string_view> lines, const Edition& edition = Edition::full(),
          Options options = {}) {
  return load(lines, edition, std::move(options)).outcome.net;
}

// %g gives six significant digits without trailing zeros, so 0.5 stays "0.5", -1.0 becomes "-1"
// and the largest double becomes "1.79769e+308". The expected shapes rely on these forms.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The net in list order: each cell with its connections, newest first, as
// "name>target/weight/delay"; "?" stands for a missing target.
std::string shape(const Net& net) {
  std::string text;
  // One index serves both calls: outputList(i) holds the connections of cells()[i].
  for (std::size_t i = 0; i < net.cellCount(); ++i) {
    if (i > 0) text += "; ";
    text += net.cells()[i].name;
    for (const Connection& c : net.outputList(i)) {
      // The missing target has to be tested first, because kNoCell is no valid index into the
      // cells. A connection with neither target, weight nor delay comes out as ">?/-1/-1".
      text += c.target == kNoCell ? std::string(">?")
                                  : ">" + net.cells()[static_cast<std::size_t>(c.target)].name;
      text += "/" + number(c.weight) + "/" + std::to_string(c.delay);
    }
  }
  return text;
}

// The name must belong to a cell of the net, and the reference lives no longer than the net. Of
// several cells with one name this gives the one defined last in the file.
const Cell& cellNamed(const Net& net, std::string_view name) {
  const std::int32_t index = net.findCell(name);
  EXPECT_NE(index, kNoCell) << name;
  return net.cells()[static_cast<std::size_t>(index)];
}

// The list is newest first, so this is the last connection line of the block that the cell ended
// up with. The cell must exist and have a connection.
Connection firstOutputOf(const Net& net, std::string_view name) {
  const auto outputs = net.outputList(static_cast<std::size_t>(net.findCell(name)));
  EXPECT_FALSE(outputs.empty()) << name;
  return outputs.front();
}

// A's connection names B before the line that defines B, which works because pass 1 has already
// made all cells when pass 2 resolves targets. The defaults after "f" fill only what is unset: A
// keeps threshold 1.0 while B takes 2.0, and both take decay 0.8. Likewise "d 1" leaves the delay
// of 2 alone.
TEST(LoadNet, WorkedExampleBothPasses) {
  Loaded loaded =
      load({"z A 2 3", "s 1.0", "c B 0.5 2", "l 0.1", "z B 2 9", "f", "s 2.0", "a 0.8", "d 1"});
  const Net& net = loaded.net();
  EXPECT_EQ(shape(net), "B; A>B/0.5/2");
  const Cell& a = cellNamed(net, "A");
  const Cell& b = cellNamed(net, "B");
  EXPECT_EQ(a.row, 2);
  EXPECT_EQ(a.col, 3);
  EXPECT_EQ(b.col, 9);
  EXPECT_EQ(a.threshold, 1.0);
  EXPECT_EQ(b.threshold, 2.0);
  EXPECT_EQ(a.decay, 0.8);
  EXPECT_EQ(b.decay, 0.8);
  const Connection ab = firstOutputOf(net, "A");
  EXPECT_EQ(ab.rule.learnIncrement, 0.1);
  EXPECT_EQ(ab.initialWeight, 0.5);
  // There is no "m" or "i" line, so the maximum weight falls back to the initial weight of 0.5 and
  // the weight factor to 1.0.
  EXPECT_EQ(ab.rule.maxWeight, 0.5);
  EXPECT_EQ(ab.rule.weightFactor, 1.0);
  EXPECT_FALSE(loaded.outcome.netError);
  EXPECT_EQ(loaded.protocol, "");
}

TEST(LoadNet, ListOrderIsReverseFileOrder) {
  const Net net = netOf({"z A", "c B 1 1", "c C 2 2", "c A 3 3", "z B", "c C 4 4", "z C"});
  EXPECT_EQ(shape(net), "C; B>C/4/4; A>A/3/3>C/2/2>B/1/1");
  // Connections of a cell lie together, in list order.
  EXPECT_EQ(net.firstOutput(0), 0u);
  EXPECT_EQ(net.firstOutput(1), 0u);
  EXPECT_EQ(net.firstOutput(2), 1u);
  // Index 3 is one past the last cell and gives the total. Cell i owns the connections from
  // firstOutput(i) up to, but not including, firstOutput(i + 1): none for C, one for B and three
  // for A.
  EXPECT_EQ(net.firstOutput(3), 4u);
}

TEST(LoadNet, ConnectionBlocksAndCellSelection) {
  struct Case {
    const char* what;
    std::initializer_list<std::string_view> lines;
    std::string shape;
  };
  // The two "pass 2 starts" cases show state carried over from pass 1. With "c A 1 1", "z A", "z
  // B" the current cell is still B when pass 2 reads the first line, so B gets the connection.
  // With a closing "f" the mode is still defaults, so the same line is dropped.
  const Case cases[] = {
      {"connections to cells defined later are fine",
       {"z A", "c C 1 1", "z B", "c A 2 2", "z C"},
       "C; B>A/2/2; A>C/1/1"},
      // Every cell line makes a cell in pass 1, so a name selected twice in
      // pass 2 belongs to two cells, and both selections find the later one.
      {"a later block with connections replaces the earlier one",
       {"z A", "c B 1 1", "c B 2 2", "z B", "z A", "c B 3 3"},
       "A>B/3/3; B; A"},
      {"a later block without connections keeps the earlier one",
       {"z A", "c B 1 1", "z B", "z A", "s 5"},
       "A>B/1/1; B; A"},
      {"blocks in another order than their cells",
       {"z A", "c B 1 1", "z B", "c A 2 2", "z A"},
       "A>B/1/1; B>A/2/2; A"},
      {"blocks of several connections in another order than their cells",
       {"z A", "c B 1 1", "c C 2 2", "c B 3 3", "z B", "c A 4 4", "c C 5 5", "z C", "z A"},
       "A>B/3/3>C/2/2>B/1/1; C; B>C/5/5>A/4/4; A"},
      {"pass 2 starts at the cell of the last cell line", {"c A 1 1", "z A", "z B"}, "B>A/1/1; A"},
      {"pass 2 starts in the mode that pass 1 ended in", {"c A 1 1", "z A", "z B", "f"}, "B; A"},
      {"a connection line in defaults mode is dropped",
       {"z A", "f", "c A 1 1", "z B", "c A 2 2"},
       "B>A/2/2; A"},
      {"a cell line without a name, a connection line without a target", {"z", "c"}, ">/-1/-1"},
      {"only the blank separates words", {"z A\tB", "z C", "c A\tB 1 1"}, "C>A\tB/1/1; A\tB"},
      {"the first word is the key word", {"zelle A 1 1", "z B", "conn A 1 1"}, "B>A/1/1; A"},
      {"a blank in front or an uppercase key is skipped", {" z A", "Z B", "z C"}, "C"},
      {"a dump's header and trailer are skipped", {"*** header", "z A", "*** end"}, "A"},
      {"extra words are ignored", {"z A 1 2 3 4", "c A 1 2 3 4"}, "A>A/1/2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shape(load(c.lines).net()), c.shape) << c.what;
  }
}

// A cell line ends defaults mode, so "s 1.5" after "z A" sets A alone. Each defaults line fills
// only the cells defined above it, and of those only the ones where the field is unset.
TEST(LoadNet, CellParameterLinesAndDefaultsMode) {
  const Net net = netOf({"f", "s 9", "z A", "s 1.5", "r 3", "a 0.5", "v 0.2", "g 0.9", "h -0.1",
                         "z B", "s -1", "z C", "f", "s 4", "r 7", "z D", "f", "v 0.3", "g 0.8"});
  const Cell& a = cellNamed(net, "A");
  EXPECT_EQ(a.threshold, 1.5);
  EXPECT_EQ(a.refractoryPeriod, 3);
  EXPECT_EQ(a.decay, 0.5);
  EXPECT_EQ(a.plasticity, 0.2);
  // One "v" line sets both the current plasticity and its base value.
  EXPECT_EQ(a.plasticityBase, 0.2);
  EXPECT_EQ(a.plasticityRate, 0.9);
  EXPECT_EQ(a.plasticityStep, -0.1);
  // An explicit -1 is unset, so the later defaults block fills it.
  EXPECT_EQ(cellNamed(net, "B").threshold, 4.0);
  EXPECT_EQ(cellNamed(net, "B").refractoryPeriod, 7);
  // C took 4.0 and not 9.0, because the "s 9" at the top of the file came before any cell and so
  // filled nothing.
  EXPECT_EQ(cellNamed(net, "C").threshold, 4.0);
  // D lies below the threshold defaults, but above the plasticity ones.
  const Cell& d = cellNamed(net, "D");
  EXPECT_EQ(d.threshold, -1.0);
  EXPECT_EQ(d.refractoryPeriod, -1);
  EXPECT_EQ(d.plasticity, 0.3);
  EXPECT_EQ(d.plasticityBase, 0.3);
  EXPECT_EQ(d.plasticityRate, 0.8);
  // The closing "g 0.8" reached D but left A's own 0.9 alone.
  EXPECT_EQ(a.plasticityRate, 0.9);
}

TEST(LoadNet, ParameterLineDetails) {
  struct Case {
    const char* what;
    std::initializer_list<std::string_view> lines;
    double threshold;
  };
  // A line without a value reads as -1, which is the unset value. That is why a bare "s" in normal
  // mode wipes the earlier 2, while in defaults mode it fills unset fields with unset and the
  // following "s 3" still takes effect. In "s1.0" the whole word is the key, so the value is
  // missing there too.
  const Case cases[] = {
      {"a value glued to the key is part of the key word", {"z A", "s1.0"}, -1.0},
      {"a missing value makes the field unset", {"z A", "s 2", "s"}, -1.0},
      {"a malformed value is stored as read", {"z A", "s 1.5x"}, 15.0},
      {"a defaults line with no value changes nothing", {"z A", "f", "s", "s 3"}, 3.0},
      {"a tab is part of the word", {"z A", "s\t2"}, -1.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellNamed(load(c.lines).net(), "A").threshold, c.threshold) << c.what;
  }
}

TEST(LoadNet, ConnectionParameterLines) {
  const Net net = netOf({"z A", "c B 1 1", "i 0.5", "m 2", "l 0.1", "x 4", "c B 1 1", "z B",
                         "c A 1 1", "f", "i 0.7", "m 3", "x 9"});
  // Newest first: a[1] is the first "c B" line, which the four parameter lines follow, and a[0] is
  // the second, which has none of its own.
  const auto a = net.outputList(static_cast<std::size_t>(net.findCell("A")));
  ASSERT_EQ(a.size(), 2u);
  // Normal mode sets the newest connection only.
  EXPECT_EQ(a[1].rule.weightFactor, 0.5);
  EXPECT_EQ(a[1].rule.maxWeight, 2.0);
  EXPECT_EQ(a[1].rule.learnIncrement, 0.1);
  EXPECT_EQ(a[1].rule.window, 4);
  // Defaults mode fills every connection where unset.
  EXPECT_EQ(a[0].rule.weightFactor, 0.7);
  EXPECT_EQ(a[0].rule.maxWeight, 3.0);
  EXPECT_EQ(a[0].rule.window, 9);
  // No "l" line follows the "f", and loading has no fallback for this field, so it stays unset.
  EXPECT_EQ(a[0].rule.learnIncrement, -1.0);
  const Connection ba = firstOutputOf(net, "B");
  EXPECT_EQ(ba.rule.weightFactor, 0.7);
  EXPECT_EQ(ba.rule.window, 9);
}

TEST(LoadNet, ParameterOfAnEarlierBlockCanBeUnsetAndFilledAgain) {
  // The second "i" unsets a field that a defaults line had filled; the next
  // defaults line must fill it again.
  const Net net = netOf({"z A", "c B 1 1", "z B", "f", "i 0.5", "z A", "i", "f", "i 0.7"});
  // Both "z A" lines select the same cell, and the second block has no connection line, so the
  // connection survives. Its weight factor goes from unset to 0.5, back to unset, then to 0.7.
  const Connection ab = firstOutputOf(net, "A");
  EXPECT_EQ(ab.rule.weightFactor, 0.7);
}

TEST(LoadNet, NetKeepsOnlyTheLearningRulesOfItsConnectionsInListOrder) {
  // Each parameter line passes the connection through a rule of its own on
  // the way; only the rules the connections end with belong to the net,
  // numbered as list order first meets them.
  const Net net = netOf({"z A", "c A 5 1", "i 0.5", "l 0.25", "c A 2 1", "m 3", "c A 2 1", "m 3",
                         "z B", "c A 1 1", "i 0.5", "l 0.25"});
  // The number of a connection runs through the whole net in list order: 0 is B's, 1 and 2 are A's
  // two "m 3" connections, and 3 is A's oldest.
  ASSERT_EQ(net.connectionCount(), 4u);
  const auto rules = net.learningRules();
  // Four connections need three rules, as the two "m 3" connections share one. B's connection and
  // A's oldest have the same "i" and "l" values but stay apart, because their maximum weights
  // default to different initial weights, 1 and 5.
  ASSERT_EQ(rules.size(), 3u);
  auto ruleOf = [&net](std::uint32_t k) { return net.arrivalRecords()[k].learningRule; };
  // List order: B's connection, then A's newest first.
  EXPECT_EQ(ruleOf(0), 0u);
  EXPECT_EQ(ruleOf(1), 1u);
  EXPECT_EQ(ruleOf(2), 1u);
  EXPECT_EQ(ruleOf(3), 2u);
  EXPECT_EQ(rules[0].weightFactor, 0.5);
  EXPECT_EQ(rules[0].learnIncrement, 0.25);
  EXPECT_EQ(rules[0].maxWeight, 1.0);  // the initial weight, by default
  EXPECT_EQ(rules[1].weightFactor, 1.0);
  EXPECT_EQ(rules[1].maxWeight, 3.0);
  EXPECT_EQ(rules[2].weightFactor, 0.5);
  EXPECT_EQ(rules[2].maxWeight, 5.0);
  // A freshly loaded net has seen no arrival: the current weight still equals the initial one, and
  // the last arrival is -1.
  for (std::uint32_t k = 0; k < net.connectionCount(); ++k) {
    EXPECT_EQ(net.arrivalRecords()[k].lastArrival, -1) << k;
    EXPECT_EQ(net.weight(k), net.initialWeight(k)) << k;
    EXPECT_FALSE(net.recent(k)) << k;
  }
}

TEST(LoadNet, DefaultsFillTheLearningFieldsOfSharedRulesPerConnection) {
  // Two connections share a rule until one of them gets a value of its own;
  // a defaults line then fills only the field that is still unset.
  const Net net = netOf({"z A", "c A 1 1", "c A 2 1", "l 0.5", "c A 3 1", "l -1", "f", "l 0.125",
                         "m 7", "z A", "c A 4 1"});
  // What is left is the "c A 4 1" connection, made after the defaults lines. They did not reach
  // it, so its learning increment is unset and its maximum weight is its own initial weight.
  const auto a = net.outputList(static_cast<std::size_t>(net.findCell("A")));
  // The later block of A replaced the earlier one.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].rule.learnIncrement, -1.0);
  EXPECT_EQ(a[0].rule.maxWeight, 4.0);
  const Net kept =
      netOf({"z A", "c A 1 1", "c A 2 1", "l 0.5", "c A 3 1", "l -1", "f", "l 0.125", "m 7"});
  // Newest first: b[0] had its increment explicitly unset by "l -1" and takes the default, b[1]
  // keeps its own 0.5, and b[2] never had one. The "m 7" fills all three, because the fallback to
  // the initial weight applies only to what is still unset after the last line.
  const auto b = kept.outputList(0);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].rule.learnIncrement, 0.125);
  EXPECT_EQ(b[1].rule.learnIncrement, 0.5);
  EXPECT_EQ(b[2].rule.learnIncrement, 0.125);
  for (const Connection& c : b) EXPECT_EQ(c.rule.maxWeight, 7.0);
}

TEST(LoadNet, LargeFileKeepsLineNumbersTargetsAndValuesAcrossReadBlocks) {
  // Far more than one read block, every kind of line end, and a missing
  // target every thousandth connection line: the protocol, the line numbers
  // and each connection's values must come out as in a small file.
  const std::string ends[] = {"\r\n", "\r", "\n"};
  std::string text;
  std::uint64_t lineNumber = 0;
  // The line ends rotate with the line count. No line is empty, so a lone "\r" is followed by text
  // and cannot merge with a "\n" into one line end.
  auto add = [&](const std::string& line) {
    text += line + ends[lineNumber % 3];
    ++lineNumber;
  };
  constexpr int kCells = 500;
  constexpr int kBlocks = 120;  // cells with 500 connection lines each
  std::string expectedProtocol;
  std::vector<std::uint64_t> expectedLines;
  for (int cell = 0; cell < kCells; ++cell) {
    add("z C" + std::to_string(cell) + " 1 1");
    // k counts connection lines across all blocks: block 0 has 0 to 499, block 1 has 500 to 999.
    // Cells from 120 on get no connections and serve only as targets.
    for (int k = cell * 500; cell < kBlocks && k < (cell + 1) * 500; ++k) {
      // The first missing target is k = 999, named "X999"; with 60,000 lines there are 60 of them.
      const bool missing = k % 1000 == 999;
      const std::string target =
          missing ? "X" + std::to_string(k) : "C" + std::to_string(k % kCells);
      const std::string line =
          "c " + target + " " + std::to_string(k % 7) + ".5 " + std::to_string(k % 5);
      if (missing) {
        expectedProtocol += ">" + line + "\r\n****Zelle fehlt****\r\n";
        // add() raises the count only after appending, so the number of the line about to be
        // added, counted from 1, is one more.
        expectedLines.push_back(lineNumber + 1);
      }
      add(line);
    }
  }
  const Loaded loaded = loadText(text);
  EXPECT_EQ(loaded.protocol, expectedProtocol);
  ASSERT_EQ(loaded.outcome.missingCells.size(), expectedLines.size());
  for (std::size_t i = 0; i < expectedLines.size(); ++i) {
    EXPECT_EQ(loaded.outcome.missingCells[i].lineNumber, expectedLines[i]) << i;
  }
  const Net& net = loaded.net();
  ASSERT_EQ(net.connectionCount(), 60'000u);
  // Cell b (file index b, list index 499 - b) has the connections of block
  // b, newest first.
  for (int block = 0; block < kBlocks; ++block) {
    const auto outputs = net.outputList(static_cast<std::size_t>(kCells - 1 - block));
    ASSERT_EQ(outputs.size(), 500u) << block;
    for (int i = 0; i < 500; ++i) {
      // Undoes the newest-first order: in block 2, i = 0 is k = 1499, the last line of the block.
      // That line names C499, which is list index 0, with weight 1.5 and delay 4.
      const int k = block * 500 + 499 - i;
      const Connection& c = outputs[static_cast<std::size_t>(i)];
      EXPECT_EQ(c.target, k % 1000 == 999 ? kNoCell : kCells - 1 - k % kCells) << k;
      EXPECT_EQ(c.weight, k % 7 + 0.5) << k;
      EXPECT_EQ(c.delay, k % 5) << k;
    }
  }
}

TEST(LoadNet, FileWideWeightAndDelay) {
  // The opening "w 9" and "d 9" come before any connection and fill nothing, so no 9 shows up in
  // the result.
  const Net net = netOf({"w 9", "d 9", "z A", "c B", "c B 0.5", "z B", "c A", "w 2", "d 3", "z A",
                         "c B", "w 4", "d 5"});
  // The later A's first block was replaced by its second; B's connection was
  // filled by the second "w"/"d" pair, the later A's new one by the third.
  EXPECT_EQ(shape(net), "A>B/4/5; B>A/2/3; A");
  const Connection ab = firstOutputOf(net, "A");
  // Filling the weight also sets the initial weight, and the maximum weight then follows it, as no
  // "m" line sets one.
  EXPECT_EQ(ab.initialWeight, 4.0);
  EXPECT_EQ(ab.rule.maxWeight, 4.0);
}

TEST(LoadNet, LinesWithNothingToActOnAreDroppedSilently) {
  struct Case {
    const char* what;
    std::initializer_list<std::string_view> lines;
    std::string shape;
  };
  // In the third case the cell is stored as "Nobody", so selecting it by "Nobody1" finds nothing
  // and leaves no current cell. A file-wide "w" line also ends the current block. Without a
  // current cell the connection line is dropped before its target matters, so the unknown X is not
  // reported.
  const Case cases[] = {
      {"cell parameter before the first cell", {"s 5", "z A"}, "A"},
      {"connection line in a file without cells", {"c X 1 1"}, ""},
      {"connection after a cell selection that found nothing",
       {"z A", "z Nobody1", "c X 1 1", "i 2"},
       "Nobody; A"},
      {"connection after a file-wide line", {"z A", "c A 1 1", "w 2", "c X 1 1", "i 5"}, "A>A/1/1"},
      {"connection parameter of a cell without connections",
       {"z A", "i 2", "m 3", "l 4", "x 5"},
       "A"},
  };
  for (const auto& c : cases) {
    Loaded loaded = load(c.lines);
    EXPECT_EQ(shape(loaded.net()), c.shape) << c.what;
    EXPECT_FALSE(loaded.outcome.netError) << c.what;
    EXPECT_EQ(loaded.protocol, "") << c.what;
    // 1.0 is the fallback, so this shows that no stray "i" line reached a connection; the
    // threshold check below does the same for the stray "s 5".
    for (const Connection& v : loaded.net().connectionList()) {
      EXPECT_EQ(v.rule.weightFactor, 1.0) << c.what;
    }
    for (const Cell& z : loaded.net().cells()) EXPECT_EQ(z.threshold, -1.0) << c.what;
  }
}

TEST(LoadNet, MissingTargetIsReportedAndKept) {
  Loaded loaded = load({"z A", "c XY 1.0", "c A 1 1", "c Bogus  0.5 2  tail"});
  EXPECT_TRUE(loaded.outcome.netError);
  // The report repeats the line as it stands in the file, with its double blanks and extra words,
  // although reading the values collapses the blanks.
  EXPECT_EQ(loaded.protocol,
            ">c XY 1.0\r\n****Zelle fehlt****\r\n"
            ">c Bogus  0.5 2  tail\r\n****Zelle fehlt****\r\n");
  // An unresolved target still takes its place in the list with its weight and delay, so the
  // connections after it keep their order.
  EXPECT_EQ(shape(loaded.net()), "A>?/0.5/2>A/1/1>?/1/-1");
}

TEST(LoadNet, NamesAreCutAndLookupsCompareTenCharacters) {
  struct Case {
    const Edition* edition;
    std::string stored;
    bool longWordFound;
  };
  // The full edition stores six characters of a name and the basic one four. The searched word is
  // not cut to that length, so "ABCDEFGH" does not match the cell it created.
  const Case cases[] = {{&Edition::full(), "ABCDEF", false}, {&Edition::basic(), "ABCD", false}};
  for (const auto& c : cases) {
    Loaded loaded =
        load({"z ABCDEFGH", "z B", "c ABCDEFGH 1 1", "z ABCDEFGH", "c B 2 2"}, *c.edition);
    // Index 2 is the first cell line of the file; both long-named cells are stored under the same
    // cut name.
    EXPECT_EQ(loaded.net().cells()[2].name, c.stored);
    // The connection line does not find it; the selecting cell line does not
    // either, so the connection after it has no cell and is dropped.
    EXPECT_EQ(shape(loaded.net()), c.stored + "; B>?/1/1; " + c.stored);
    EXPECT_TRUE(loaded.outcome.netError);
    EXPECT_EQ(loaded.protocol, ">c ABCDEFGH 1 1\r\n****Zelle fehlt****\r\n");
    // The word cut to exactly the stored length does find it.
    const std::string exactLine = "c " + c.stored;
    Loaded exact = load({"z ABCDEFGH", "z B", exactLine}, *c.edition);
    EXPECT_FALSE(exact.outcome.netError) << c.edition->name;
  }
}

TEST(LoadNet, DuplicateNamesFindTheLaterCell) {
  const Net net = netOf({"z A 1 1", "s 3", "z A 2 2", "z B", "c A 1 1"});
  // The list is B, the second A, the first A, and the search takes the first match from the front,
  // which is index 1.
  EXPECT_EQ(net.findCell("A"), 1);
  EXPECT_EQ(net.cells()[1].row, 2);
  EXPECT_EQ(net.outputList(0)[0].target, 1);
  EXPECT_EQ(net.cells()[1].threshold, -1.0);
  // The "s 3" belongs to the cell its own cell line made, not to the one a search for "A" finds.
  // Connection lines differ: their cell is selected by name.
  EXPECT_EQ(net.cells()[2].threshold, 3.0);
}

TEST(LoadNet, DefaultsAfterLoadingPerEdition) {
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    const Net net = netOf(
        {"z A", "c A", "z B", "v 0.4", "g 0.5", "h 0.6", "c A 0.3 2", "i 2", "m 1"}, *edition);
    const Cell& a = cellNamed(net, "A");
    // The two editions are expected to differ only in this default; the remaining values below are
    // the same for both.
    EXPECT_EQ(a.plasticity, edition->defaultPlasticity) << edition->name;
    EXPECT_EQ(a.plasticityBase, edition->defaultPlasticity) << edition->name;
    EXPECT_EQ(a.plasticityRate, 1.0);
    EXPECT_EQ(a.plasticityStep, 0.0);
    // Threshold, decay and refractory period have no fallback and stay at -1 when the file does
    // not set them.
    EXPECT_EQ(a.threshold, -1.0);
    EXPECT_EQ(a.decay, -1.0);
    EXPECT_EQ(a.refractoryPeriod, -1);
    EXPECT_EQ(a.potential, 0.0);
    const Cell& b = cellNamed(net, "B");
    EXPECT_EQ(b.plasticity, 0.4);
    EXPECT_EQ(b.plasticityRate, 0.5);
    EXPECT_EQ(b.plasticityStep, 0.6);
    const Connection aa = firstOutputOf(net, "A");
    EXPECT_EQ(aa.weight, -1.0);
    EXPECT_EQ(aa.delay, -1);
    EXPECT_EQ(aa.rule.weightFactor, 1.0);
    // The maximum weight falls back to the initial weight, which is itself unset here, so the
    // result is -1 as well.
    EXPECT_EQ(aa.rule.maxWeight, -1.0);
    EXPECT_EQ(aa.rule.learnIncrement, -1.0);
    EXPECT_EQ(aa.rule.window, -1);
    EXPECT_EQ(aa.transit, 0);
    EXPECT_EQ(aa.lastArrival, -1);
    const Connection ba = firstOutputOf(net, "B");
    EXPECT_EQ(ba.rule.weightFactor, 2.0);
    // The explicit "m 1" wins over the initial weight of 0.3.
    EXPECT_EQ(ba.rule.maxWeight, 1.0);
  }
}

TEST(LoadNet, PositionOffsets) {
  struct Case {
    std::string line;
    std::int32_t rowOffset, colOffset;
    std::int32_t row, col;
  };
  // An offset is added only to a given position: 5 + 10 gives row 15, while -1 means no place and
  // is left unshifted. The last case expects wrapping at 32 bits: 2147483647 + 1 becomes the
  // smallest value, written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
  const Case cases[] = {
      {"z A 5 2", 10, 3, 15, 5},
      {"z A -1 -1", 10, 3, -1, -1},
      {"z A 0 1", -1, -2, -1, -1},  // shifted onto the no-place value
      {"z A", 4, 4, -1, -1},
      {"z A 2147483647 -2147483648", 1, -1, -2147483647 - 1, 2147483647},  // wraps
  };
  for (const auto& c : cases) {
    Options options;
    options.rowOffset = c.rowOffset;
    options.colOffset = c.colOffset;
    const Net net = netOf({c.line}, Edition::full(), options);
    EXPECT_EQ(net.cells()[0].row, c.row) << c.line;
    EXPECT_EQ(net.cells()[0].col, c.col) << c.line;
  }
}

TEST(LoadNet, LineEndsOfEveryKind) {
  // The byte 0x1a ends the file, so the "c B 9 9" behind it must leave no trace. The literal is
  // split there because a directly following "c" would be read as another hex digit of the escape.
  const std::string texts[] = {
      "z A\r\nz B\r\nc A 1 1\r\n",
      "z A\nz B\nc A 1 1",
      "z A\rz B\rc A 1 1\r",
      "z A\n\rz B\r\n\r\nc A 1 1\x1a"
      "c B 9 9\r\n",
  };
  for (const auto& text : texts) EXPECT_EQ(shape(loadText(text).net()), "B>A/1/1; A");
}

TEST(LoadNet, EmptyFileGivesEmptyNet) {
  Loaded loaded = loadText("");
  EXPECT_EQ(loaded.net().cellCount(), 0u);
  EXPECT_FALSE(loaded.outcome.netError);
}

TEST(LoadNet, EachLoadStartsWithoutNetError) {
  TempDir dir;
  Options options;
  options.netFile = (dir / "net.txt").string();
  StringSink protocol;
  writeFile(dir / "net.txt", "z A\r\nc B\r\n");
  EXPECT_TRUE(loadNet(options, Edition::full(), protocol).netError);
  writeFile(dir / "net.txt", "z A\r\nc A\r\n");
  // The sink still holds the report of the first load, so the flag has to come from this load
  // alone and not from the sink's contents.
  EXPECT_FALSE(loadNet(options, Edition::full(), protocol).netError);
}

TEST(LoadNet, OddBytesAndSizes) {
  const std::string longName(1000, 'N');
  // Ten times 2^20 digits form a single word, which is then looked up as a target and not found.
  const std::string hugeLine = "c " + std::string(std::size_t{10} << 20, '7');
  struct Case {
    const char* what;
    std::string text;
    std::string shape;
  };
  // The s suffix keeps the text behind a NUL, where a plain literal would be cut on conversion to
  // a string. Numbers out of range are clamped to the largest value of their type: 1e999 to the
  // largest double and 99999999999 to 2147483647. In "c  1 1" the blanks collapse, so the first 1
  // is the target name and the delay is missing.
  const Case cases[] = {
      {"NUL bytes belong to names", "z A\0B\r\nc A\0B 1 1\r\n"s, "A\0B>A\0B/1/1"s},
      {"a 1000-character name is cut",
       "z " + longName + "\r\nz B\r\nc " + longName + " 1 1\r\nc NNNNNN 2 2",
       "B>NNNNNN/2/2>?/1/1; NNNNNN"},
      {"empty names; blanks between words collapse", "z\r\nz \r\nc  1 1", ">?/1/-1; "},
      {"overflowing numbers", "z A 99999999999 -99999999999\r\nc A 1e999 99999999999",
       "A>A/1.79769e+308/2147483647"},
      {"a 10 MB line", "z A\r\n" + hugeLine + "\r\nc A 1 1", "A>A/1/1>?/-1/-1"},
  };
  for (const auto& c : cases) {
    Loaded loaded = loadText(c.text);
    EXPECT_EQ(shape(loaded.net()), c.shape) << c.what;
  }
}

TEST(LoadNet, BinaryGarbageLoadsConsistently) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 20; ++round) {
    std::string text(4096, '\0');
    for (char& c : text) {
      // Bias towards keys, blanks and line ends so that lines take effect.
      const unsigned pick = random() % 16;
      const char frequent[] = "zcfwdimlx \r\n1 ";
      // The list has 14 characters, so picks 0 to 13 choose one of them and the remaining two of
      // sixteen give an arbitrary byte.
      c = pick < 14 ? frequent[pick] : static_cast<char>(random() % 256);
    }
    for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
      Loaded loaded = loadText(text, *edition);
      const Net& net = loaded.net();
      // The loads have no known expected shape, so only invariants are checked: the ranges add up
      // to all connections, each target is kNoCell or a valid index, and the error flag is set
      // exactly when something was reported.
      EXPECT_EQ(net.firstOutput(net.cellCount()), net.connectionCount());
      for (const Connection& v : net.connectionList()) {
        EXPECT_GE(v.target, kNoCell);
        EXPECT_LT(v.target, static_cast<std::int32_t>(net.cellCount()));
      }
      EXPECT_EQ(loaded.outcome.netError, !loaded.protocol.empty());
    }
  }
}

TEST(LoadNet, FileThatCannotBeReadGivesItsError) {
  TempDir dir;
  struct Case {
    std::string name;
    std::string text;
  };
  // A missing file, a directory in place of a file and an empty name each have their own message.
  // All fail before any cell is read, so the net stays empty.
  const Case cases[] = {
      {(dir / "missing.txt").string(), "Datei nicht gefunden"},
      {dir.path().string(), "Dateizugriff verweigert"},
      {"", "Ungültiger Dateiname"},
  };
  for (const auto& c : cases) {
    Options options;
    options.netFile = c.name;
    StringSink protocol;
    LoadOutcome outcome = loadNet(options, Edition::full(), protocol);
    ASSERT_TRUE(outcome.error.has_value()) << c.name;
    EXPECT_EQ(outcome.error->text(), c.text);
    EXPECT_EQ(outcome.error->fileName, c.name);
    EXPECT_EQ(outcome.net.cellCount(), 0u);
  }
}

TEST(LoadNet, FileWithoutReadPermissionIsDenied) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every file whatever its permissions; the end-to-end "
                    "BadInput cases check an unreadable net file as an unprivileged user";
  }
  TempDir dir;
  writeFile(dir / "locked.txt", "z A\r\n");
  // Takes the read permission from the owner as well, since the test itself runs as the owner of
  // the file.
  std::filesystem::permissions(dir / "locked.txt", std::filesystem::perms::none);
  Options options;
  options.netFile = (dir / "locked.txt").string();
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, Edition::full(), protocol);
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->text(), "Dateizugriff verweigert");
  EXPECT_EQ(outcome.error->fileName, options.netFile);
  EXPECT_EQ(outcome.net.cellCount(), 0u);
}

TEST(LoadNet, ReadFailureInTheSecondPassKeepsTheCells) {
  TempDir dir;
  writeFile(dir / "net.txt", "z A\r\nz B\r\nc A 1 1\r\n");
  Options options;
  options.netFile = (dir / "net.txt").string();
  // The replaced calls below capture nothing, so they can share the count only through a static.
  // It is reset because a static keeps its value when the test is repeated in one process.
  static int opens = 0;
  opens = 0;
  sys::SysCalls failing = sys::calls();
  failing.open = [](const char* path, int flags, mode_t mode) {
    ++opens;
    return sys::realCalls().open(path, flags, mode);
  };
  failing.read = [](int fd, void* buffer, std::size_t count) -> ssize_t {
    // The loader opens the file once per pass. Reads after the first open go through, and from the
    // second open on they fail, which places the error in pass 2. The file was written before the
    // calls were replaced, so writing it does not count as an open.
    if (opens < 2) return sys::realCalls().read(fd, buffer, count);
    errno = EIO;
    return -1;
  };
  sys::ScopedSysCalls scoped(failing);
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, Edition::full(), protocol);
  ASSERT_TRUE(outcome.error.has_value());
  // 5 is the value of EIO on Linux; an error without a text of its own is shown with its number.
  EXPECT_EQ(outcome.error->text(), "E/A-Fehler 5");
  EXPECT_EQ(outcome.error->fileName, options.netFile);
  // Both cells come from pass 1; the connection would have come from pass 2 and is absent.
  EXPECT_EQ(shape(outcome.net), "B; A");
}

// Refuses each write as a full disk would. The loader writes only when it reports a missing
// target, so a net file must contain one for this sink to matter.
class FailingSink final : public TextSink {
 public:
  FileStatus write(std::string_view) override {
    return FileError{FileErrorCause::DiskFull, ENOSPC, "protok.txt"};
  }
};

TEST(LoadNet, ProtocolWriteFailureEndsLoading) {
  TempDir dir;
  writeFile(dir / "net.txt", "z A\r\nc X 1 1\r\nc A 1 1\r\n");
  Options options;
  options.netFile = (dir / "net.txt").string();
  FailingSink protocol;
  LoadOutcome outcome = loadNet(options, Edition::full(), protocol);
  ASSERT_TRUE(outcome.error.has_value());
  // The error comes from the sink and not from the net file, and is passed on as the outcome of
  // the load.
  EXPECT_EQ(outcome.error->text(), "Zu wenig Speicherplatz");
  EXPECT_TRUE(outcome.netError);
  // The connection to X was stored and the error flag set although its report could not be
  // written. Loading stopped there, so "c A 1 1" on the next line is absent.
  EXPECT_EQ(shape(outcome.net), "A>?/1/1");
}

}  // namespace
}  // namespace zellnetz
