// A stop asked for during the batch driver's commands (Ctrl-C, SIGTERM): the
// run ends after its step, the commands left are skipped, and the
// recordings hold every step that ran, the last one included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/batch_commands.h"
#include "shell/headless_port.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::writeFile;

// Two cells that keep each other firing; a stop marker at step 40 ends a
// run that no stop request ends earlier.
constexpr const char* kNet =
    "z A 1 2\r\ns 1\r\na 0.5\r\nr 1\r\nc B 5 1\r\n"
    "z B 1 8\r\ns 1\r\na 0.5\r\nr 1\r\nc A 5 1\r\n";
constexpr const char* kInput = "A 0\r\n*** 40\r\n.\r\n";

class NoWindow final : public HeadlessPort {
 public:
  void reportFileError(const FileError& error) override { errors.push_back(error); }
  std::vector<FileError> errors;
};

// The driver's commands in a folder of their own; a stop is asked for once
// `stopAt` steps have run (never with 0).
struct BatchRun {
  BatchRun(const std::vector<std::string>& commands, std::int32_t stopAt) {
    writeFile(dir / "netz.txt", kNet);
    writeFile(dir / "eingabe.txt", kInput);
    std::vector<std::string> arguments{"Demo", "netz.txt", "eingabe.txt"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    const BatchParse parse = parseBatchArguments(arguments);
    EXPECT_TRUE(parse.plan) << parse.error;
    if (!parse.plan) return;
    Canvas canvas(640, 480, testing::testFont());
    Program program(parse.plan->parameters, Edition::full(), canvas, port);
    const StopQuery stopRequested = [&] {
      return stopAt > 0 && program.simulation().timeStep >= stopAt;
    };
    status = runBatch(*parse.plan, program, port, problem, stopRequested);
    stepsRun = program.simulation().timeStep;
  }

  testing::TempDir dir;
  testing::ScopedCurrentDir cwd{dir.path()};
  NoWindow port;
  std::string problem;
  int status = -1;
  std::int32_t stepsRun = 0;
};

TEST(BatchStop, ARunStoppedAfterAStepRecordsAsManySingleStepsDo) {
  const std::vector<std::string> recordings{"--record-spikes=s.csv", "--record-potentials=v.csv",
                                            "--log-open"};
  std::vector<std::string> stopped = recordings;
  stopped.insert(stopped.end(), {"--run", "--dump"});
  const BatchRun interrupted(stopped, 7);
  EXPECT_EQ(interrupted.status, kExitOk);
  EXPECT_EQ(interrupted.stepsRun, 7);
  // The dump after the run is one of the commands left.
  EXPECT_FALSE(std::filesystem::exists(interrupted.dir / "zustand.txt"));

  std::vector<std::string> stepped = recordings;
  stepped.emplace_back("--step=7");
  const BatchRun steps(stepped, 0);
  for (const char* file : {"s.csv", "v.csv", "logfile.txt"}) {
    EXPECT_EQ(readFile(interrupted.dir / file), readFile(steps.dir / file)) << file;
  }
  // Both cells fired: the spike recording has rows besides its header.
  EXPECT_GT(readFile(steps.dir / "s.csv").size(), std::string("step,position,cell\r\n").size());
  EXPECT_TRUE(interrupted.port.errors.empty());
}

}  // namespace
}  // namespace zellnetz
