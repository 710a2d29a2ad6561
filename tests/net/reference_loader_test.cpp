// The loader against the plain reference loader, field by field, on random
// net files: rule changes, fill marks, blocks out of cell order, reals near
// the short-number limits, and lines across the reader's 256 KB blocks.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "base/text_sink.h"
#include "net/loader.h"
#include "net/reference_loader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::ReferenceLoader;

template <class Pick>
std::string oneOf(std::mt19937& random, const std::vector<Pick>& choices) {
  // The list must not be empty, as the modulo would then divide by zero.
  return choices[random() % choices.size()];
}

// Reals on both sides of the 15-digit short-number path, with exponents,
// signs and dots at either end; a few malformed ones.
std::string randomReal(std::mt19937& random) {
  // "3,5" and "1e400x" fail the reference loader's pattern, so it hands them to readReal; the
  // others it converts with strtod.
  static const std::vector<std::string> reals{"0.5",
                                              "-1",
                                              "1",
                                              "12.25",
                                              "-0",
                                              ".5",
                                              "5.",
                                              "123456789012345",
                                              "1234567890123456",
                                              "0.12345678901234",
                                              "0.123456789012345",
                                              "-999999999999999.9",
                                              "1.5e3",
                                              "2E-4",
                                              "-7.25e+2",
                                              "0.1",
                                              "3,5",
                                              "1e400x",
                                              "0.30000000000000004"};
  return oneOf(random, reals);
}

std::string randomInteger(std::mt19937& random) {
  // "2,0" and "$1F" fail the reference loader's integer pattern and go to readInt there; the rest
  // go through strtol.
  static const std::vector<std::string> integers{"0",  "1",  "3",   "-1",  "7",       "+2",
                                                 "12", "-5", "2,0", "$1F", "99999999"};
  return oneOf(random, integers);
}

// A random description file; with `padding`, long comment lines push it
// past several 256 KB read blocks at random cuts.
std::string randomNetFile(std::mt19937& random, bool padding) {
  // Both long names share their first ten characters, and the reference loader's search cuts a
  // name to ten, so either one looks for "Langername". With only six names, repeated cells are
  // common too; the reference search walks backwards and takes the last.
  static const std::vector<std::string> names{"A", "B", "Cc", "Langername12", "Langername1", "X"};
  // Endings are mixed within one file. A line ended by a lone CR and followed by an empty line
  // ended by LF forms CR LF, which counts as one ending and shifts the later line numbers.
  static const std::vector<std::string> ends{"\n", "\r\n", "\r"};
  std::string text;
  const int lines = 40 + static_cast<int>(random() % 120);
  for (int i = 0; i < lines; ++i) {
    const std::string end = oneOf(random, ends);
    // Sixteen equal shares: two for "z" lines, two for cell values, five for connections, three
    // for connection values, and one for each of the last four branches.
    const unsigned kind = random() % 16;
    const std::string name = oneOf(random, names);
    std::string line;
    if (kind <= 1) {
      line = "z " + name + " " + randomInteger(random) + " " + randomInteger(random);
    } else if (kind <= 3) {
      line = std::string(1, "varsgh"[random() % 6]) + " " +
             (random() % 2 ? randomReal(random) : randomInteger(random));
    } else if (kind <= 8) {
      line = "c " + name;
      // Weight and delay are dropped independently. With the weight alone missing, "c A 7" has its
      // integer read as the weight and nothing left for the delay.
      if (random() % 4 != 0) line += " " + randomReal(random);
      if (random() % 4 != 0) line += " " + randomInteger(random);
    } else if (kind <= 11) {
      const char key = "wdmlix"[random() % 6];
      const bool integer = key == 'd' || key == 'x';
      line = std::string(1, key) + " " + (integer ? randomInteger(random) : randomReal(random));
      if (random() % 5 == 0) line = std::string(1, key) + " -1";
    } else if (kind == 12) {
      // The reference loader goes by the first character of a line, so both spellings set the fill
      // mark, which lasts until the next "z" line.
      line = random() % 3 == 0 ? "f" : "fuellen";
    } else if (kind == 13) {
      line = random() % 2 ? "* Kommentar" : "S 10";
    } else if (kind == 14) {
      line = random() % 2 ? "" : "q 5";
    } else {
      // Starts with z, so the reference loader treats it like a "z" line: a new cell in pass 1, a
      // selection by name in pass 2.
      line = "zelle " + name + " 1 2";
    }
    if (padding && random() % 4 == 0) {
      // Each comment adds 2,000 to 21,999 x's. A file of 100 lines gets about 25 of them, some
      // 300,000 bytes, which is more than one 256 KB block.
      text += "*" + std::string(2000 + random() % 20000, 'x') + oneOf(random, ends);
    }
    text += line + end;
  }
  return text;
}

// Comparing bits tells 0.0 from -0.0 and lets two identical NaNs match, neither of which == would
// do.
void expectSameBits(double a, double b, const char* what, std::size_t index) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b))
      << what << " of " << index << ": " << a << " vs " << b;
}

void expectSameNet(const Net& net, const Net& reference) {
  // The loops index both nets by the counts of the first, so the counts must agree before anything
  // is read. A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(net.cellCount(), reference.cellCount());
  ASSERT_EQ(net.connectionCount(), reference.connectionCount());
  for (std::size_t i = 0; i < net.cellCount(); ++i) {
    const Cell& a = net.cell(i);
    const Cell& b = reference.cell(i);
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.row, b.row) << i;
    EXPECT_EQ(a.col, b.col) << i;
    EXPECT_EQ(a.refractoryPeriod, b.refractoryPeriod) << i;
    for (const CellFieldRow& field : kCellFields) {
      expectSameBits(field.dumped(a), field.dumped(b), "cell field", i);
    }
    expectSameBits(a.plasticityBase, b.plasticityBase, "plasticity base", i);
    // Equal first outputs, together with the equal total, give each cell the same range of
    // connections, so the flat loop below compares connections of the same owner.
    EXPECT_EQ(net.firstOutput(i), reference.firstOutput(i)) << i;
  }
  for (std::uint32_t k = 0; k < net.connectionCount(); ++k) {
    const Connection a = net.connection(k);
    const Connection b = reference.connection(k);
    EXPECT_EQ(a.target, b.target) << k;
    expectSameBits(a.initialWeight, b.initialWeight, "initial weight", k);
    for (const ConnectionFieldRow& field : kConnectionFields) {
      expectSameBits(field.dumped(a), field.dumped(b), "connection field", k);
    }
  }
}

TEST(ReferenceLoader, TheLoaderBuildsWhatThePlainLoaderBuilds) {
  testing::TempDir dir;
  Options options;
  options.netFile = (dir / "net.txt").string();
  // The fixed seed repeats the same sequence of files on each run, so a failing round can be
  // reproduced.
  std::mt19937 random(2024);
  for (int round = 0; round < 200; ++round) {
    const bool padding = round % 50 == 0;
    const std::string text = randomNetFile(random, padding);
    testing::writeFile(options.netFile, text);
    // The offset applies in every third round and the edition alternates, so both editions meet
    // it: round 0 is full with offset 5, round 3 basic with offset 5.
    options.rowOffset = round % 3 == 0 ? 5 : 0;
    const Edition& edition = round % 2 == 0 ? Edition::full() : Edition::basic();
    StringSink protocol;
    const LoadOutcome loaded = loadNet(options, edition, protocol);
    ASSERT_FALSE(loaded.error);
    const testing::ReferenceLoad reference = ReferenceLoader(options, edition).load();
    SCOPED_TRACE("round " + std::to_string(round));
    expectSameNet(loaded.net, reference.net);
    std::vector<std::uint64_t> missing;
    // Line numbers are compared in order, so a connection reported twice, too late or under a
    // miscounted line fails even when the nets agree.
    for (const MissingCell& cell : loaded.missingCells) missing.push_back(cell.lineNumber);
    EXPECT_EQ(missing, reference.missingCellLines);
    // Also catches failures inside expectSameNet, which do not end this test by themselves. The
    // first failing round stops the run and prints its file, unless that has 4,000 characters or
    // more.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << (text.size() < 4000 ? text : "(a padded file)");
      return;
    }
  }
}

}  // namespace
}  // namespace zellnetz
