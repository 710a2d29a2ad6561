// The spike and potential recordings and the seed option, run through the
// real headless driver of this build and compared byte for byte.
//
// recording.net lists its cells as x"y, a,b, D, D, A, E (positions 1 to 6,
// the reverse of the file). A is stimulated in step 0 and fires in step 1;
// its spike (weight 6, delay 1) lifts the second D of the file (position 3)
// to 6 in step 2, which fires in step 3 and sends 7 to a,b for step 5; a,b
// fires in step 6 and sends 4 to A for step 7, where A decays by 0.3 a step.
// The stop marker ends the first run after step 4. E and x"y are stimulated
// in step 6 and fire together in step 7, in list order; x"y has no
// refractory period, so the log's spike list leaves its firing out.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using testing::readFile;

constexpr const char* kSpikes =
    "step,position,cell\r\n"
    "1,5,A\r\n"
    "3,3,D\r\n"
    "6,2,\"a,b\"\r\n"
    "7,1,\"x\"\"y\"\r\n"
    "7,6,E\r\n"
    "8,3,D\r\n";

constexpr const char* kPotentialHeader = "step,\"x\"\"y\",\"a,b\",D,D,A,E\r\n";
constexpr const char* kPotentialRows[] = {
    "0,0,0,0,0,20,0\r\n",  "1,0,0,0,0,0,0\r\n",    "2,0,0,6,0,0,0\r\n",      "3,0,0,0,0,0,0\r\n",
    "4,0,0,0,0,0,0\r\n",   "5,0,7,0,0,0,0\r\n",    "6,11,0,0,0,0,110\r\n",   "7,0,0,15,0,4,0\r\n",
    "8,0,0,0,0,1.2,0\r\n", "9,0,0,0,0,0.36,0\r\n", "10,0,7,0,0,0.108,0\r\n",
};

// The header and the rows of steps first … last.
std::string potentials(int first, int last) {
  std::string text = kPotentialHeader;
  for (int step = first; step <= last; ++step) text += kPotentialRows[step];
  return text;
}

class Recording : public ::testing::Test {
 protected:
  testing::BatchOutcome run(const Args& tail, const std::string& net = "recording.net",
                            const std::string& input = "recording.inp") {
    Args arguments{"Demo", testing::fixture("e2e/" + net).string(),
                   testing::fixture("e2e/" + input).string()};
    arguments.insert(arguments.end(), tail.begin(), tail.end());
    return testing::runBatchProcess(dir_.path(), arguments);
  }
  std::string file(const std::string& name) const { return readFile(dir_ / name); }
  std::set<std::string> files() const { return testing::fileNamesIn(dir_.path()); }

  testing::TempDir dir_;
};

TEST_F(Recording, HoldsEveryFiringAndEveryPotentialOfTheRun) {
  const auto outcome = run({"--record-spikes=spikes.csv", "--record-potentials=potentials.csv",
                            "--run", "--run", "--step=3"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(testing::withoutLoadWarnings(outcome.standardError), "");
  EXPECT_EQ(file("spikes.csv"), kSpikes);
  EXPECT_EQ(file("potentials.csv"), potentials(0, 10));
  EXPECT_EQ(files(), (std::set<std::string>{"protok.txt", "spikes.csv", "potentials.csv"}));
}

// The spike list in the log and the recording name the same firings, apart
// from those of cells without a refractory period.
TEST_F(Recording, AgreesWithTheLogsSpikeList) {
  const auto outcome =
      run({"k", "--log-open", "--record-spikes=spikes.csv", "--run", "--run", "--step=3"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  const std::string log = file("logfile.txt");
  std::string fromLog;
  const std::regex entry(R"(\s+(\d+)    (\S+)\r\n)");
  for (std::sregex_iterator it(log.begin(), log.end(), entry), end; it != end; ++it) {
    fromLog += (*it)[1].str() + " " + (*it)[2].str() + "\n";
  }
  EXPECT_EQ(fromLog, "1 A\n3 D\n6 a,b\n7 E\n8 D\n");
  EXPECT_EQ(file("spikes.csv"), kSpikes);
}

TEST_F(Recording, RunsFromItsCommandToTheStopCommand) {
  const auto outcome =
      run({"--step=2", "--record-potentials=potentials.csv", "--record-spikes=spikes.csv",
           "--step=2", "--record-stop", "--step=2", "--dump"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(file("spikes.csv"), "step,position,cell\r\n3,3,D\r\n");
  EXPECT_EQ(file("potentials.csv"), potentials(2, 3));
  // The steps after the stop ran without being recorded.
  EXPECT_NE(file("zustand.txt").find("Zeittakt 6 "), std::string::npos);
}

TEST_F(Recording, StartingAgainEndsTheFirstFileWholeAndBeginsANewOne) {
  const auto outcome = run({"--record-spikes=first.csv", "--step=4", "--record-spikes=second.csv",
                            "--run", "--run", "--step"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(file("first.csv"), "step,position,cell\r\n1,5,A\r\n3,3,D\r\n");
  EXPECT_EQ(file("second.csv"),
            "step,position,cell\r\n6,2,\"a,b\"\r\n7,1,\"x\"\"y\"\r\n7,6,E\r\n8,3,D\r\n");
}

// Recording goes on over "Neustart"; the step numbers start again at 0.
TEST_F(Recording, ARestartInTheMiddleGoesOnWithTheStepsCountedAgain) {
  const auto outcome = run({"--record-spikes=spikes.csv", "--record-potentials=potentials.csv",
                            "--step=3", "--restart", "--step=3"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  const std::string spikes = "1,5,A\r\n";
  EXPECT_EQ(file("spikes.csv"), "step,position,cell\r\n" + spikes + spikes);
  const std::string rows = std::string(kPotentialRows[0]) + kPotentialRows[1] + kPotentialRows[2];
  EXPECT_EQ(file("potentials.csv"), kPotentialHeader + rows + rows);
}

TEST_F(Recording, RecordingsAloneRecordARunUntilStop) {
  const auto outcome = run({"--record-spikes=spikes.csv"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(file("spikes.csv"), "step,position,cell\r\n1,5,A\r\n3,3,D\r\n");
}

TEST_F(Recording, AStopWithoutStepsLeavesTheHeaderOnly) {
  const auto outcome = run({"--record-spikes=spikes.csv", "--record-potentials=potentials.csv",
                            "--record-stop", "--dump"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(file("spikes.csv"), "step,position,cell\r\n");
  EXPECT_EQ(file("potentials.csv"), kPotentialHeader);
}

// GNU style: the file name as the next parameter. A --dump after a
// recording does not take the place of the run that the recording records.
TEST_F(Recording, ARecordingBeforeADumpRecordsTheRunUntilStopFirst) {
  const auto outcome = run({"--record-spikes", "spikes.csv", "--dump"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(file("spikes.csv"), "step,position,cell\r\n1,5,A\r\n3,3,D\r\n");
  EXPECT_NE(file("zustand.txt").find("Zeittakt 5 "), std::string::npos) << file("zustand.txt");
}

// --run=all goes on through the stop marker to the end of the input, as
// presses of u until the input has ended would.
TEST_F(Recording, RunAllGoesThroughEveryStopMarker) {
  const auto all = run({"--record-spikes=spikes.csv", "--run=all", "--dump"});
  EXPECT_EQ(all.status, 0) << all.standardError;
  const std::string spikes = file("spikes.csv");
  const std::string dump = file("zustand.txt");
  EXPECT_NE(spikes.find("7,6,E\r\n"), std::string::npos) << spikes;

  testing::TempDir other;
  const Args presses{"Demo",
                     testing::fixture("e2e/recording.net").string(),
                     testing::fixture("e2e/recording.inp").string(),
                     "--record-spikes=spikes.csv",
                     "--run",
                     "--run",
                     "--run",
                     "--dump"};
  const auto pressed = testing::runBatchProcess(other.path(), presses);
  EXPECT_EQ(pressed.status, 0) << pressed.standardError;
  EXPECT_EQ(readFile(other / "spikes.csv"), spikes);
  EXPECT_EQ(readFile(other / "zustand.txt"), dump);
}

// A file that cannot be created is reported with its name; the run and the
// other recording go on, and nothing else is left in the directory.
TEST_F(Recording, AFileBelowARegularFileIsReportedAndTheRestRuns) {
  const auto outcome = run({"--record-spikes=protok.txt/spikes.csv",
                            "--record-potentials=potentials.csv", "--run", "--run", "--step=3"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(testing::withoutLoadWarnings(outcome.standardError),
            "zellnetz-batch: Ungültiger Dateiname: protok.txt/spikes.csv\n");
  EXPECT_EQ(file("potentials.csv"), potentials(0, 10));
  EXPECT_EQ(files(), (std::set<std::string>{"protok.txt", "potentials.csv"}));
}

// A write that fails on a full disk leaves no file under the name, an
// earlier file there untouched and no temporary file; the run goes on.
TEST_F(Recording, AFullDiskLeavesTheEarlierFileAndNoTemporary) {
  testing::openToEveryone(dir_.path());
  testing::writeFile(dir_ / "potentials.csv", "alte Aufzeichnung");
  testing::BatchLimits limits;
  limits.fileSizeLimit = 100;  // the spike file fits, the potentials do not
  Args arguments{"Demo",
                 testing::fixture("e2e/recording.net").string(),
                 testing::fixture("e2e/recording.inp").string(),
                 "--record-potentials=potentials.csv",
                 "--record-spikes=spikes.csv",
                 "--run",
                 "--run",
                 "--step=3"};
  const auto outcome = testing::runBatchProcess(dir_.path(), arguments, limits);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(testing::withoutLoadWarnings(outcome.standardError),
            "zellnetz-batch: Zu wenig Speicherplatz: potentials.csv\n");
  EXPECT_EQ(file("potentials.csv"), "alte Aufzeichnung");
  EXPECT_EQ(file("spikes.csv"), kSpikes);
  EXPECT_EQ(files(), (std::set<std::string>{"protok.txt", "potentials.csv", "spikes.csv"}));
}

// --- The seed ---

struct SeededRun {
  std::string dump;
  std::string spikes;
  std::string standardError;
};

class Seed : public ::testing::Test {
 protected:
  // The learning example with a transport value of 50, so that chance
  // decides when spikes move on and therefore what the connections learn.
  SeededRun run(const Args& options) {
    const testing::TempDir dir;
    Args arguments{"Demo", (testing::sourceDir() / "examples/learning_net.txt").string(),
                   (testing::sourceDir() / "examples/learning_input.txt").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    for (const char* command : {"--record-spikes=spikes.csv", "--run", "--run", "--dump"}) {
      arguments.emplace_back(command);
    }
    const auto outcome = testing::runBatchProcess(dir.path(), arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    return {readFile(dir / "zustand.txt"), readFile(dir / "spikes.csv"), outcome.standardError};
  }
};

TEST_F(Seed, TheSeedPrintedForOptionBigPRepeatsTheRunExactly) {
  const SeededRun clock = run({"P", "50"});
  std::smatch match;
  ASSERT_TRUE(std::regex_match(clock.standardError, match, std::regex("Startwert: (\\d+)\n")))
      << clock.standardError;
  const std::string seed = match[1].str();
  const SeededRun again = run({"P", "50", "--seed=" + seed});
  EXPECT_EQ(again.dump, clock.dump);
  EXPECT_EQ(again.spikes, clock.spikes);
  EXPECT_EQ(again.standardError, "Startwert: " + seed + "\n");
}

TEST_F(Seed, SetsTheGeneratorBeforeTheFirstStepWithEitherLetter) {
  const SeededRun one = run({"P", "50", "--seed=1"});
  const SeededRun two = run({"P", "50", "--seed=2"});
  // The seed matters for this net, so the comparisons below can fail.
  EXPECT_NE(one.dump, two.dump);
  EXPECT_NE(one.spikes, two.spikes);
  const SeededRun small = run({"p", "50", "--seed=1"});
  EXPECT_EQ(small.dump, one.dump);
  EXPECT_EQ(small.spikes, one.spikes);
  EXPECT_EQ(small.standardError, "");  // without "P" no seed is chosen
  // Without the option the generator starts from 0, as ever.
  EXPECT_EQ(run({"p", "50"}).dump, run({"p", "50", "--seed=0"}).dump);
}

}  // namespace
}  // namespace zellnetz
