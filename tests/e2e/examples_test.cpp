// Runs the shipped examples through the real headless driver and checks
// what examples/README.md and the README say about them: which cell fires
// in which step, where a run stops, and the whole state dump of the
// learning example.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch_process.h"
#include "support/expected_output.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;

struct ExampleRun {
  testing::TempDir dir;
  testing::BatchOutcome outcome;
  std::string file(const std::string& name) const { return testing::readFile(dir / name); }
};

// Runs examples/<name>_net.txt with its input file and `commands`.
void runExample(ExampleRun& run, const std::string& name, const Args& commands) {
  const auto examples = testing::sourceDir() / "examples";
  Args arguments{"Demo", (examples / (name + "_net.txt")).string(),
                 (examples / (name + "_input.txt")).string()};
  arguments.insert(arguments.end(), commands.begin(), commands.end());
  run.outcome = testing::runBatchProcess(run.dir.path(), arguments);
}

// The step of a dump's first line.
int dumpStep(const std::string& dump) {
  const std::string marker = "Zustand im Zeittakt ";
  const auto at = dump.find(marker);
  return at == std::string::npos ? -1 : std::stoi(dump.substr(at + marker.size()));
}

// The spike list's log as "step cell" pairs, one line each.
std::string firings(const std::string& log) {
  std::istringstream lines(log);
  std::string line;
  std::string out;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string step;
    std::string cell;
    if (words >> step >> cell) out.append(step).append(" ").append(cell).append("\n");
  }
  return out;
}

struct Example {
  const char* name;
  int firstStop;  // the step that "Simulation bis Stop" halts after
  int secondStop;
  // Every firing up to ten steps after the end of the input.
  const char* firings;
};

const Example kExamples[] = {
    // One spike passes down the chain, one link every three steps (delay 2,
    // then the firing step); the stimuli of steps 20 and 24 send two waves.
    {"chain", 12, 36,
     "1 K1\n4 K2\n7 K3\n10 K4\n13 K5\n21 K1\n24 K2\n25 K1\n27 K3\n28 K2\n30 K4\n31 K3\n33 K5\n"
     "34 K4\n37 K5\n"},
    // NACH fires from step 15 on, on VOR alone: at 15, 19 and 23.
    {"learning", 10, 18,
     "1 VOR\n5 VOR\n9 VOR\n13 VOR\n15 NACH\n17 VOR\n19 NACH\n21 VOR\n23 NACH\n"},
    // The ring keeps going by itself until HEMM (stimulated at 14) silences
    // AN; nothing fires after step 15.
    {"inhibition", 10, 24, "1 AN\n3 AUS\n5 AN\n7 AUS\n9 AN\n11 AUS\n13 AN\n15 HEMM\n15 AUS\n"},
};

TEST(ExampleRuns, RunsStopAtTheirMarkers) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    ExampleRun once;
    runExample(once, example.name, {"--run", "--dump"});
    EXPECT_EQ(once.outcome.status, 0) << once.outcome.standardError;
    // The counter stands one past the step that met the marker.
    EXPECT_EQ(dumpStep(once.file("zustand.txt")), example.firstStop + 1);
    ExampleRun twice;
    runExample(twice, example.name, {"--run", "--run", "--dump"});
    EXPECT_EQ(dumpStep(twice.file("zustand.txt")), example.secondStop + 1);
  }
}

TEST(ExampleRuns, CellsFireWhenTheExamplesSay) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    ExampleRun run;
    // The third run reaches the end of the input; single steps go on.
    runExample(run, example.name, {"k", "--log-open", "--run", "--run", "--run", "--step=10"});
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.standardError;
    EXPECT_EQ(run.file("protok.txt"), "");
    EXPECT_EQ(firings(run.file("logfile.txt")), example.firings);
  }
}

// The whole dump after the second stop of the learning example: VOR's
// connection to NACH has grown from 30 (and NACH's plasticity moved) as the
// expected copy shows.
TEST(ExampleRuns, LearningDumpAfterTheSecondStop) {
  ExampleRun run;
  runExample(run, "learning", {"--run", "--run", "--dump"});
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.standardError;
  EXPECT_EQ(
      testing::compareWithExpectedFile(run.dir / "zustand.txt", "learning_step_19.zustand.txt"),
      "");
}

}  // namespace
}  // namespace zellnetz
