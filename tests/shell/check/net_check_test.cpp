// The net file check against the net that loading built: on random nets, a
// connection is warned of as left without weight (or delay) exactly when
// its loaded weight (or delay) is unset.
#include "shell/check/net_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/text_sink.h"
#include "net/loader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::TempDir;
using testing::writeFile;

// Each connection line carries its own line number as a tag in the value
// that the test does not leave unset: the delay when the weight is under
// test, the weight (the number plus a half) when the delay is.
constexpr int kTagBase = 1000;

enum class Tested { Weight, Delay };

// Random lines of every kind that decides what stays unset: cells of
// repeated names (so a later block of a cell drops an earlier one, and
// blocks leave the cell order), connection lines with the tested value
// present, absent or -1, fill lines of the tested field (also -1), the
// defaults mode, and learning-rule lines in between.
std::string randomNet(std::mt19937& random, Tested tested) {
  const char* names[] = {"A", "B", "C", "D"};
  const char fillKey = tested == Tested::Weight ? 'w' : 'd';
  std::string text = "z A 1 1\ns 1\na 0.5\nr 1\n";
  int line = 4;
  const int lines = 20 + static_cast<int>(random() % 40);
  while (line < lines) {
    ++line;
    const unsigned kind = random() % 10;
    const std::string name = names[random() % 4];
    if (kind == 0) {
      text += "z " + name + " 1 1\n";
    } else if (kind == 1) {
      text += std::string(1, fillKey) + (random() % 3 == 0 ? " -1\n" : " 3\n");
    } else if (kind == 2) {
      text += random() % 4 == 0 ? "f\n" : "m 2\n";
    } else {
      const std::string tag = std::to_string(kTagBase + line);
      const unsigned value = random() % 3;  // 0: present, 1: absent, 2: -1
      if (tested == Tested::Weight) {
        const std::string weight = value == 0 ? "0.5" : "-1";
        text.append("c ").append(name).append(" ").append(value == 1 ? "-1" : weight);
        text.append(" ").append(tag).append("\n");
      } else {
        const std::string delay = value == 0 ? " 2" : value == 1 ? "" : " -1";
        text.append("c ").append(name).append(" ").append(tag).append(".5").append(delay);
        text.append("\n");
      }
    }
  }
  return text;
}

// The lines that the check says leave the tested value unset.
std::set<std::uint64_t> warnedLines(const std::vector<CheckWarning>& warnings, Tested tested) {
  const std::string field = tested == Tested::Weight ? "Gewicht (w)" : "Verzögerung (d)";
  std::set<std::uint64_t> lines;
  for (const CheckWarning& warning : warnings) {
    if (warning.text.starts_with("Verbindung zu") &&
        warning.text.find(field) != std::string::npos) {
      lines.insert(warning.line);
    }
  }
  return lines;
}

// The lines (read back from the tags) of the loaded connections whose tested
// value is unset.
std::set<std::uint64_t> unsetLines(const Net& net, Tested tested) {
  std::set<std::uint64_t> lines;
  for (std::uint32_t k = 0; k < net.connectionCount(); ++k) {
    const bool unset =
        tested == Tested::Weight ? net.weight(k) == kUnsetReal : net.delay(k) == kUnsetInt;
    if (!unset) continue;
    const double tag = tested == Tested::Weight ? net.delay(k) : net.initialWeight(k) - 0.5;
    lines.insert(static_cast<std::uint64_t>(tag) - kTagBase);
  }
  return lines;
}

TEST(NetCheckTest, WarnsOfAnUnsetValueExactlyWhenTheLoadedNetHasIt) {
  TempDir dir;
  Options options;
  options.netFile = (dir / "net.txt").string();
  for (const Tested tested : {Tested::Weight, Tested::Delay}) {
    std::mt19937 random(tested == Tested::Weight ? 7 : 11);
    int netsWithUnset = 0;
    for (int round = 0; round < 150; ++round) {
      const std::string text = randomNet(random, tested);
      writeFile(options.netFile, text);
      StringSink protocol;
      const LoadOutcome loaded = loadNet(options, Edition::full(), protocol);
      auto warnings = checkNetFile(options, Edition::full());
      ASSERT_TRUE(warnings);
      const std::set<std::uint64_t> expected = unsetLines(loaded.net, tested);
      if (!expected.empty()) ++netsWithUnset;
      ASSERT_EQ(warnedLines(*warnings, tested), expected) << text;
    }
    // The random nets reach both sides of the equivalence.
    EXPECT_GT(netsWithUnset, 25);
  }
}

// "line: text" of each warning about a weight above its maximum in `net`.
std::vector<std::string> maximumWarnings(const std::string& net) {
  TempDir dir;
  Options options;
  options.netFile = (dir / "net.txt").string();
  writeFile(options.netFile, net);
  auto warnings = checkNetFile(options, Edition::full());
  if (!warnings) return {"file error"};
  std::vector<std::string> found;
  for (const CheckWarning& warning : *warnings) {
    if (warning.text.find("H\u00f6chstgewicht") == std::string::npos) continue;
    found.push_back(std::to_string(warning.line) + ": " + warning.text);
  }
  return found;
}

// A weight above the connection's "Höchstgewicht" is cut at the first
// arrival: warned of on the connection's own line, wherever its maximum
// was set.
TEST(NetCheckTest, WarnsOfAWeightAboveItsMaximumOnTheConnectionsLine) {
  const std::string cells = "z B 1 8\ns 10\na 0.5\nr 2\nc A 1 1\n";
  const std::string cut = " liegt \u00fcber dem H\u00f6chstgewicht ";
  const std::string tail = " (m) und wird beim ersten Eintreffen darauf begrenzt";
  struct Case {
    const char* what;
    std::string net;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"maximum below, equal and above the weight",
       "z A 1 2\ns 10\na 0.5\nr 2\nc B 5 1\nm 3\nc B 2 1\nm 2\nc B 0.5 1\nm 4\n" + cells,
       {"5: Verbindung zu \"B\": Gewicht 5" + cut + "3" + tail}},
      {"no maximum: it is the weight", "z A 1 2\ns 10\na 0.5\nr 2\nc B 5 1\n" + cells, {}},
      {"an inhibitory weight above a lower maximum",
       "z A 1 2\ns 10\na 0.5\nr 2\nc B -0.5 1\nm -2.25\n" + cells,
       {"5: Verbindung zu \"B\": Gewicht -0.5" + cut + "-2.25" + tail}},
      {"the maximum filled in below every cell",
       "z A 1 2\ns 10\na 0.5\nr 2\nc B 1 1\nc B 5 1\n" + cells + "f\nm 2\n",
       {"6: Verbindung zu \"B\": Gewicht 5" + cut + "2" + tail}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(maximumWarnings(c.net), c.warnings) << c.what;
  }
}

}  // namespace
}  // namespace zellnetz
