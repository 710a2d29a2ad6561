// A long run with the log open: the log holds every step once and in order,
// whichever way it is closed ("Logfile schließen", "q", the window's close).
// scripts/long-run does the same for a million steps and watches memory.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch_process.h"
#include "shell/headless_port.h"
#include "shell/program.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSteps = 2000;  // the sanitizers slow every step down
#else
constexpr int kSteps = 20000;
#endif
constexpr int kCells = 1000;

// Each cell excites the next one strongly and the seventh one after it
// weakly, so activity keeps going round the ring.
std::string ringNet() {
  std::string net;
  char line[128];
  for (int cell = 0; cell < kCells; ++cell) {
    std::snprintf(line, sizeof line,
                  "z C%04d %d %d\r\ns 10\r\na 0.5\r\nr 2\r\nc C%04d 12 1\r\nc C%04d 3 2\r\n", cell,
                  cell / 40, cell % 40, (cell + 1) % kCells, (cell + 7) % kCells);
    net += line;
  }
  return net;
}

std::string ringInput() {
  std::string input;
  for (int step = 0; step < kSteps; step += 50) {
    input += "C0000 " + std::to_string(step) + "\r\nC0500 " + std::to_string(step) + "\r\n";
  }
  return input;
}

// The step numbers that begin the log's rows, in file order (header lines
// begin with blanks and then a cell name).
std::vector<long> loggedSteps(const std::string& log) {
  std::vector<long> steps;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first.find_first_not_of("0123456789") == std::string::npos) {
      steps.push_back(std::stol(first));
    }
  }
  return steps;
}

void expectEveryStepLogged(const std::string& log) {
  const std::vector<long> steps = loggedSteps(log);
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(kSteps));
  for (std::size_t i = 0; i < steps.size(); ++i) ASSERT_EQ(steps[i], static_cast<long>(i));
}

class QuietPort final : public HeadlessPort {
 public:
  void reportFileError(const FileError& error) override { errors.push_back(error.text()); }
  void quit() override { quitCalled = true; }

  std::vector<std::string> errors;
  bool quitCalled = false;
};

class LongRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeFile(dir_ / "net.txt", ringNet());
    testing::writeFile(dir_ / "input.txt", ringInput());
  }

  // The log after the window program ran kSteps single steps with the log
  // open and then met `close` ("q" or the window's close).
  std::string logClosedInProcess(bool byQuitKey) {
    testing::TempDir run;
    testing::ScopedCurrentDir inRun(run.path());
    Canvas canvas(1024, 768, testing::testFont());
    QuietPort port;
    {
      Program program({"Demo", (dir_ / "net.txt").string(), (dir_ / "input.txt").string()},
                      testing::buildEdition(), canvas, port);
      program.paint();
      program.openLog();
      for (int step = 0; step < kSteps; ++step) program.keyPressed(' ');
      if (byQuitKey) {
        program.keyPressed('q');
        EXPECT_TRUE(port.quitCalled);
      } else {
        program.windowClosing();
      }
      EXPECT_FALSE(program.logOpen());
    }
    EXPECT_TRUE(port.errors.empty());
    return testing::readFile(run / "logfile.txt");
  }

  testing::TempDir dir_;
};

TEST_F(LongRun, TheLogIsCompleteWhicheverWayItIsClosed) {
  testing::TempDir run;
  testing::BatchLimits limits;
  limits.seconds = 300;
  const testing::BatchOutcome outcome =
      testing::runBatchProcess(run.path(),
                               {"Demo", (dir_ / "net.txt").string(), (dir_ / "input.txt").string(),
                                "--log-open", "--step=" + std::to_string(kSteps), "--log-close"},
                               limits);
  ASSERT_EQ(outcome.status, 0) << outcome.standardError;
  const std::string closedByCommand = testing::readFile(run / "logfile.txt");
  expectEveryStepLogged(closedByCommand);

  EXPECT_EQ(logClosedInProcess(true), closedByCommand) << "closed by \"q\"";
  EXPECT_EQ(logClosedInProcess(false), closedByCommand) << "closed with the window";
}

}  // namespace
}  // namespace zellnetz
