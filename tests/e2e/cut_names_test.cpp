// Names longer than the edition keeps: warned of with file and line by
// --check and at every load, as the real headless driver prints them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;
using testing::readFile;
using testing::writeFile;

class CutNames : public ::testing::Test {
 protected:
  testing::BatchOutcome run(const std::string& net, const Args& commands) {
    writeFile(dir_ / "netz.txt", net);
    writeFile(dir_ / "eingabe.txt", "NEURON1 1\r\n*** 5\r\n.\r\n");
    Args arguments{"Demo", "netz.txt", "eingabe.txt"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    return testing::runBatchProcess(dir_.path(), arguments);
  }
  // Both names become the edition's first characters of "NEURON".
  std::string kept() const { return testing::buildEdition().nameLength == 6 ? "NEURON" : "NEUR"; }
  std::string length() const { return std::to_string(testing::buildEdition().nameLength); }
  testing::TempDir dir_;
};

constexpr const char* kTwoLongNames =
    "z NEURON1 1 2\r\nc NEURON2 1 1\r\nz NEURON2 1 4\r\nf\r\ns 1\r\na 0.5\r\nr 1\r\n";

TEST_F(CutNames, CheckWarnsOfEachCutNameAndOfTwoCellsThatShareOne) {
  const auto outcome = run(kTwoLongNames, {"--check"});
  EXPECT_EQ(outcome.status, 6);
  EXPECT_EQ(outcome.standardError,
            "Warnung: Name \"NEURON1\" ist l\u00e4nger als " + length() +
                " Zeichen und wird zu \"" + kept() +
                "\" gek\u00fcrzt (netz.txt, Zeile 1)\n"
                "Warnung: Name \"NEURON2\" ist l\u00e4nger als " +
                length() + " Zeichen und wird zu \"" + kept() +
                "\" gek\u00fcrzt, wie die Zelle in Zeile 1: die beiden Zellen sind nicht zu "
                "unterscheiden (netz.txt, Zeile 3)\n");
}

TEST_F(CutNames, EveryLoadWarnsOnStandardErrorAndTheRunKeepsItsStatus) {
  const auto outcome = run(kTwoLongNames, {"--run"});
  EXPECT_EQ(outcome.status, 0);
  // Every load says what --check says.
  EXPECT_NE(outcome.standardError.find("Name \"NEURON1\" ist l\u00e4nger als"), std::string::npos)
      << outcome.standardError;
  EXPECT_NE(outcome.standardError.find("Name \"NEURON2\" ist l\u00e4nger als"), std::string::npos)
      << outcome.standardError;
  // A restart loads again and warns again.
  const auto restarted = run(kTwoLongNames, {"--run", "--restart"});
  std::size_t count = 0;
  for (std::size_t at = 0; (at = restarted.standardError.find("NEURON2", at)) != std::string::npos;
       ++at) {
    ++count;
  }
  EXPECT_EQ(count, 2u) << restarted.standardError;
  const auto quiet = run(kTwoLongNames, {"--run", "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.standardError, "");
}

TEST_F(CutNames, AfterTenWarningsOneLineCountsTheRest) {
  std::string net;
  for (int i = 0; i < 13; ++i)
    net += "z LANGERNAME" + std::to_string(i) + " 1 " + std::to_string(i) + "\r\n";
  const auto outcome = run(net, {"--step"});
  EXPECT_EQ(outcome.status, 0);
  const std::string& errors = outcome.standardError;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 11) << errors;
  // 13 cut names, 13 cells without threshold, decay and refractory period,
  // and the input's record of NEURON1, which names no cell.
  EXPECT_NE(errors.find("Warnung: 17 weitere Warnungen; --check zeigt alle\n"), std::string::npos)
      << errors;
}

// A name as long as the edition keeps is no warning, nor a cell defined
// again under the same long name.
TEST_F(CutNames, NamesThatFitAndRedefinitionsAreNoWarning) {
  const std::string name = std::string("ABCDEFGH").substr(0, testing::buildEdition().nameLength);
  const auto fits = run("z " + name + " 1 2\r\ns 1\r\na 0.5\r\nr 1\r\n", {"--step"});
  // The one warning: the input's record of NEURON1 names no cell.
  EXPECT_EQ(std::count(fits.standardError.begin(), fits.standardError.end(), '\n'), 1)
      << fits.standardError;
  EXPECT_EQ(fits.standardError.find("l\u00e4nger"), std::string::npos) << fits.standardError;
  const auto again =
      run("z NEURON1 1 2\r\nz NEURON1 2 4\r\nf\r\ns 1\r\na 0.5\r\nr 1\r\n", {"--check"});
  EXPECT_EQ(std::count(again.standardError.begin(), again.standardError.end(), '\n'), 2)
      << again.standardError;
  EXPECT_EQ(again.standardError.find("unterscheiden"), std::string::npos) << again.standardError;
}

}  // namespace
}  // namespace zellnetz
