// Every load warns as --check does, through the real headless driver: the
// same lines on standard error, ten and a line that counts the rest, nothing
// with --quiet, again after each restart, and the run keeps its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;
using testing::readFile;
using testing::writeFile;

// A cell without a threshold (it fires every step), a decimal comma, and an
// input record that names no cell.
const std::string kNet = "z A 1 2\na 0.5\nr 2\nz B 1 8\ns 0,5\na 0.5\nr 2\nc A 1 1\n";
const std::string kInput = "A 0\nX 1\n*** 3\n.\n";

class LoadWarnings : public ::testing::Test {
 protected:
  testing::BatchOutcome run(const std::string& net, const std::string& input, const Args& tail) {
    writeFile(dir_ / "netz.txt", net);
    writeFile(dir_ / "eingabe.txt", input);
    Args arguments{"Demo", "netz.txt", "eingabe.txt"};
    arguments.insert(arguments.end(), tail.begin(), tail.end());
    return testing::runBatchProcess(dir_.path(), arguments);
  }
  testing::TempDir dir_;
};

std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(LoadWarnings, EveryRunSaysWhatTheCheckSaysAndKeepsItsStatus) {
  const auto check = run(kNet, kInput, {"--check"});
  EXPECT_EQ(check.status, 6);
  ASSERT_EQ(lines(check.standardError), 3u) << check.standardError;
  EXPECT_NE(check.standardError.find("Zelle \"A\" ohne Schwelle (s) (netz.txt, Zeile 1)"),
            std::string::npos);

  for (const Args& commands : {Args{"--run"}, Args{"--step=2"}, Args{}}) {
    const auto plain = run(kNet, kInput, commands);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.standardError, check.standardError);
  }
  // Each load warns again; --quiet says nothing.
  const auto restarted = run(kNet, kInput, {"--run", "--restart", "--run"});
  EXPECT_EQ(restarted.standardError, check.standardError + check.standardError);
  const auto quiet = run(kNet, kInput, {"--run", "--restart", "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.standardError, "");
  // A net that checks clean says nothing.
  const auto clean = run("z A 1 2\ns 1\na 0.5\nr 2\n", "A 0\n.\n", {"--run"});
  EXPECT_EQ(clean.standardError, "");
}

TEST_F(LoadWarnings, SwappedFilesAreSaidBeforeTheRun) {
  const auto swapped = run(kInput, kNet, {"--run"});
  EXPECT_EQ(swapped.status, 0) << swapped.standardError;
  EXPECT_NE(swapped.standardError.find("sieht aus wie eine Eingabedatei"), std::string::npos)
      << swapped.standardError;
  EXPECT_NE(swapped.standardError.find("sieht aus wie eine Netzbeschreibung"), std::string::npos)
      << swapped.standardError;
}

TEST_F(LoadWarnings, AfterTenOneLineCountsTheRest) {
  std::string net;
  for (int i = 0; i < 14; ++i)
    net += "z C" + std::to_string(i) + " 1 " + std::to_string(2 * i) + "\n";
  const auto check = run(net, ".\n", {"--check"});
  const std::size_t all = lines(check.standardError);
  ASSERT_GT(all, 10u) << check.standardError;
  std::size_t tenth = 0;
  for (int i = 0; i < 10; ++i) tenth = check.standardError.find('\n', tenth) + 1;
  const auto outcome = run(net, ".\n", {"--step"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.standardError, check.standardError.substr(0, tenth) +
                                       "Warnung: " + std::to_string(all - 10) +
                                       " weitere Warnungen; --check zeigt alle\n");
}

// An input file that is a pipe is read once, by the steps: the check
// leaves it alone, or the run would find it empty.
TEST_F(LoadWarnings, AnInputPipeIsLeftToTheSteps) {
  const std::string input = "A 0\nA 4\n.\n";
  const auto file = run("z A 1 2\ns 1\na 0.5\nr 2\n", input, {"--record-spikes=spikes.csv"});
  ASSERT_EQ(file.status, 0) << file.standardError;
  const std::string spikes = readFile(dir_ / "spikes.csv");
  ASSERT_GT(lines(spikes), 1u) << spikes;

  const auto pipe = dir_ / "eingabe.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream out(pipe);
    out << input;
  });
  const auto outcome = testing::runBatchProcess(
      dir_.path(), {"Demo", "netz.txt", "eingabe.fifo", "--record-spikes=spikes.csv"});
  writer.join();
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(readFile(dir_ / "spikes.csv"), spikes);

  // --check cannot check such an input, and says so rather than pass it.
  std::thread checkWriter([&] {
    std::ofstream out(pipe);
    out << "X 0\n.\n";
  });
  const auto check =
      testing::runBatchProcess(dir_.path(), {"Demo", "netz.txt", "eingabe.fifo", "--check"});
  checkWriter.join();
  EXPECT_EQ(check.status, 6);
  EXPECT_NE(check.standardError.find(
                "Warnung: Eingabedatei nicht gepr\u00fcft: sie l\u00e4sst sich nur einmal lesen "
                "(keine gew\u00f6hnliche Datei) (eingabe.fifo)\n"),
            std::string::npos)
      << check.standardError;
}

}  // namespace
}  // namespace zellnetz
