// Stopping a run until stop, its pace, and the facts the status text shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/program.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::writeFile;

constexpr const char* kNet = "z A 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc A 5 1\r\n";
// Far more steps than a test runs: only a stop request ends the run early.
constexpr const char* kLongInput = "A 0\r\n*** 1000000\r\n.\r\n";

// A window that asks for a stop after `stopAfterPresents` presentations and
// writes down the pauses it was asked for.
class StoppingPort final : public WindowPort {
 public:
  void setCaption(const std::string&) override {}
  void setTextVisible(CommandText, bool) override {}
  void setTextPointer(CommandText, Pointer) override {}
  void setWindowPointer(Pointer pointer) override { lastPointer = pointer; }
  void reportFileError(const FileError& error) override { errors.push_back(error); }
  void presentDuringRun() override {
    ++presents;
    if (program != nullptr) facts.push_back(program->statusFacts());
    if (presents == stopAfterPresents && program != nullptr) program->requestStop();
  }
  void pauseDuringRun(int milliseconds) override { pauses.push_back(milliseconds); }
  void quit() override {}

  Program* program = nullptr;
  int stopAfterPresents = 0;
  int presents = 0;
  std::vector<int> pauses;
  std::vector<StatusFacts> facts;
  std::vector<FileError> errors;
  Pointer lastPointer = Pointer::Default;
};

class RunControl : public ::testing::Test {
 protected:
  void start(std::vector<std::string> letters = {}, const char* input = kLongInput) {
    writeFile(dir_.path() / "netz.txt", kNet);
    writeFile(dir_.path() / "eingabe.txt", input);
    std::vector<std::string> parameters{"Demo", "netz.txt", "eingabe.txt"};
    parameters.insert(parameters.end(), letters.begin(), letters.end());
    program_ = std::make_unique<Program>(parameters, Edition::full(), canvas_, port_);
    port_.program = program_.get();
    program_->paint();
    ASSERT_TRUE(program_->started());
  }
  int timeStep() const { return program_->simulation().timeStep; }

  testing::TempDir dir_;
  testing::ScopedCurrentDir cwd_{dir_.path()};
  Canvas canvas_{400, 300, testing::testFont()};
  StoppingPort port_;
  std::unique_ptr<Program> program_;
};

TEST_F(RunControl, AStopRequestEndsTheRunAfterTheCurrentStep) {
  start();
  port_.stopAfterPresents = 7;
  program_->keyPressed('u');
  EXPECT_EQ(timeStep(), 7);
  EXPECT_FALSE(program_->running());
  EXPECT_FALSE(program_->inputEnded());
  EXPECT_EQ(port_.lastPointer, Pointer::Default);
  // A stop asked for before the next run does not cut it short.
  program_->requestStop();
  port_.presents = 0;
  port_.stopAfterPresents = 3;
  program_->clickRunUntilStop();
  EXPECT_EQ(timeStep(), 10);
}

TEST_F(RunControl, RunningShowsInTheFactsOnlyDuringTheRun) {
  start();
  port_.stopAfterPresents = 2;
  EXPECT_FALSE(program_->statusFacts().running);
  program_->keyPressed('u');
  ASSERT_EQ(port_.facts.size(), 2u);
  EXPECT_TRUE(port_.facts[0].running);
  // The facts name the last step run, as the canvas does: steps 0 and 1 ran.
  EXPECT_EQ(port_.facts[1].timeStep, 1);
  EXPECT_FALSE(program_->statusFacts().running);
  // A single step is no run.
  program_->keyPressed(' ');
  EXPECT_FALSE(program_->statusFacts().running);
}

TEST_F(RunControl, PlusAndMinusStepThroughThePausesAndStopAtTheEnds) {
  start();
  EXPECT_EQ(program_->pauseMs(), 0);
  const std::vector<int> expected{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 1000};
  for (int pause : expected) {
    program_->keyPressed('+');
    EXPECT_EQ(program_->pauseMs(), pause);
  }
  for (int i = 0; i < 9; ++i) program_->keyPressed('-');
  EXPECT_EQ(program_->pauseMs(), 1);
  program_->keyPressed('-');
  program_->keyPressed('-');
  EXPECT_EQ(program_->pauseMs(), 0);
  EXPECT_EQ(timeStep(), 0) << "the pace keys run no step";
}

// The pause comes between the steps of a run, never after its last step,
// and not at all at the default pace or for a single step.
TEST_F(RunControl, PausesComeBetweenTheStepsOfARun) {
  start({}, "A 0\r\n*** 3\r\n*** 6\r\n.\r\n");
  program_->keyPressed('u');
  EXPECT_TRUE(port_.pauses.empty());
  program_->keyPressed('+');
  program_->keyPressed('+');
  program_->keyPressed('+');
  program_->keyPressed(' ');
  EXPECT_TRUE(port_.pauses.empty());
  program_->keyPressed('u');
  EXPECT_EQ(port_.pauses, (std::vector<int>{5}));
}

TEST_F(RunControl, FactsNameTheWrittenFileTheSeedAndTheEndedInput) {
  start({"P", "40"}, "A 0\r\n.\r\n");
  const StatusFacts before = program_->statusFacts();
  ASSERT_TRUE(before.clockSeed.has_value());
  EXPECT_EQ(*before.clockSeed, program_->clockSeed().value());
  EXPECT_FALSE(before.lastWritten.has_value());

  program_->dumpState();
  const std::string dump = std::filesystem::absolute(dir_.path() / "zustand.txt").string();
  EXPECT_EQ(program_->statusFacts().lastWritten, dump);
  program_->keyPressed('u');
  EXPECT_TRUE(program_->statusFacts().inputEnded);
  program_->restart();
  EXPECT_FALSE(program_->statusFacts().inputEnded);
  EXPECT_TRUE(program_->statusFacts().beforeFirstStep);
}

TEST_F(RunControl, WithoutOptionCapitalPNoSeedIsShown) {
  start({"p", "40"});
  EXPECT_FALSE(program_->statusFacts().clockSeed.has_value());
}

TEST(RunControlStartUp, AFailedStartUpKeepsItsErrorUntilARestartSucceeds) {
  testing::TempDir dir;
  testing::ScopedCurrentDir cwd{dir.path()};
  Canvas canvas{400, 300, testing::testFont()};
  StoppingPort port;
  Program program({"Demo", "netz.txt", "eingabe.txt"}, Edition::full(), canvas, port);
  program.paint();
  ASSERT_FALSE(program.started());
  EXPECT_EQ(program.statusFacts().startupError, "Datei nicht gefunden: netz.txt");
  EXPECT_TRUE(program.netFileMissing());

  writeFile(dir.path() / "netz.txt", kNet);
  program.restart();
  EXPECT_EQ(program.statusFacts().startupError, "Datei nicht gefunden: eingabe.txt");
  // Only a missing net file offers a new net.
  EXPECT_FALSE(program.netFileMissing());
  writeFile(dir.path() / "eingabe.txt", kLongInput);
  program.restart();
  EXPECT_TRUE(program.started());
  EXPECT_FALSE(program.statusFacts().startupError.has_value());
}

}  // namespace
}  // namespace zellnetz
