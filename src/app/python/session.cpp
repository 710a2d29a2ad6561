// Running the program's commands for Python and recording each step.
#include "session.h"

#include "edit/input_records.h"
#include "shell/input_file_records.h"

#include <utility>

#include "base/wrapping.h"
#include "edit/net_writer.h"
#include "outputs/state_dump.h"
#include "shell/check/batch_check.h"
#include "views/primitives.h"

namespace zellnetz {

Session::Session(SessionSettings settings, std::unique_ptr<Font> font)
    : font_(std::move(font)),
      canvas_(settings.width, settings.height, *font_),
      program_(std::move(settings.parameters), *settings.edition, canvas_, port_) {
  if (settings.seed) program_.fixSeed(*settings.seed);
}

Session::~Session() { program_.windowClosing(); }

FileStatus Session::startUp() {
  program_.paint();
  startupError_ = port_.takeFileError();
  return startupError_;
}

FileStatus Session::restart() {
  program_.restart();
  history_.clear();
  startupError_ = port_.takeFileError();
  return startupError_;
}

bool Session::readyToStep(StepOutcome& outcome) const {
  if (!program_.started()) {
    // A failed start-up is reported again until a restart succeeds.
    outcome.fileError = startupError_;
    return false;
  }
  if (program_.simulation().netError) {
    outcome.netError = true;
    return false;
  }
  return true;
}

void Session::recordCompletedStep() {
  const Simulation& sim = program_.simulation();
  history_.recordStep(sim.net, wrappingSubtract(sim.timeStep, 1), sim.report.fired);
}

StepOutcome Session::step(std::uint64_t count, const KeepGoing& keepGoing) {
  StepOutcome outcome;
  if (!readyToStep(outcome)) return outcome;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::int32_t before = program_.simulation().timeStep;
    program_.keyPressed(' ');
    outcome.fileError = port_.takeFileError();
    // A file error ends a step before the counter advances.
    if (program_.simulation().timeStep != before) {
      recordCompletedStep();
      ++outcome.stepsRun;
    }
    if (outcome.fileError) return outcome;
    if (i + 1 < count && !keepGoing()) {
      outcome.interrupted = true;
      return outcome;
    }
  }
  return outcome;
}

StepOutcome Session::run(const KeepGoing& keepGoing) {
  StepOutcome outcome;
  if (!readyToStep(outcome)) return outcome;
  port_.setAfterRunStep([&] {
    recordCompletedStep();
    ++outcome.stepsRun;
    if (!keepGoing()) {
      outcome.interrupted = true;
      program_.requestStop();
    }
  });
  program_.keyPressed('u');
  port_.setAfterRunStep({});
  outcome.fileError = port_.takeFileError();
  return outcome;
}

FileStatus Session::dump(const std::optional<std::string>& path) {
  if (!path) {
    program_.dumpState();
    return port_.takeFileError();
  }
  // As "Zustandsausgabe" does, to another file: the command bar is drawn
  // again afterwards, so the picture stays the one the command leaves.
  const Simulation& sim = program_.simulation();
  FileStatus status =
      writeStateDump(sim.net, sim.timeStep, program_.options(), program_.edition(), *path);
  drawCommandBar(canvas_);
  return status;
}

FileStatus Session::saveNet(const std::string& path) const {
  return writeNetDescription(net(), program_.options(), path);
}

FileStatus Session::saveInput(const std::string& path) const {
  auto input = readInputFileRecords(program_.options().inputFile, program_.edition());
  if (!input) return input.error();
  return writeInputFile(withStimuli(std::move(*input), program_.givenStimuli()), path);
}

FileStatus Session::png(const std::string& path) {
  program_.savePng(canvas_, path);
  return port_.takeFileError();
}

FileResult<std::vector<CheckWarning>> Session::check() const {
  // The start-up checked both files as it read them; one that failed has
  // only its error to say.
  if (!program_.started() && startupError_) return *startupError_;
  return startUpWarnings(program_);
}

bool Session::stimulate(const std::string& name) {
  const auto length = static_cast<std::size_t>(program_.edition().nameLength);
  return program_.stimulate(name.substr(0, length));
}

}  // namespace zellnetz
