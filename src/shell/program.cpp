// The start-up sequence, restart, cycle control and the output commands.
#include "shell/program.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/command_line.h"
#include "base/text_sink.h"
#include "net/loader.h"
#include "outputs/picture_export.h"
#include "outputs/state_dump.h"
#include "shell/check/input_check.h"
#include "shell/check/net_check.h"
#include "shell/check/net_error_text.h"
#include "shell/check/option_check.h"
#include "shell/run_step.h"
#include "views/log_file.h"
#include "views/primitives.h"
#include "views/trace_view.h"

namespace zellnetz {

namespace {

using Kind = LookChange::Kind;
using enum CommandText;

constexpr LookChange windowPointer(Pointer shape) {
  return {Kind::WindowPointer, SingleStep, shape};
}
constexpr LookChange textPointer(CommandText text, Pointer shape) {
  return {Kind::TextPointer, text, shape};
}
constexpr LookChange show(CommandText text) { return {Kind::Show, text}; }
constexpr LookChange hide(CommandText text) { return {Kind::Hide, text}; }

constexpr std::array kHourGlass{windowPointer(Pointer::HourGlass)};
constexpr std::array kDefault{windowPointer(Pointer::Default)};
constexpr BusyLook kWindowBusy{kHourGlass, kDefault};

// The protocol file's full path, so that a message names it wherever the
// user reads it; the bare name when the working directory is unknown.
std::string protocolFilePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(kProtocolFile, error);
  return error ? std::string(kProtocolFile) : path.string();
}

constexpr std::array kRunBusy{windowPointer(Pointer::HourGlass),
                              textPointer(RunUntilStop, Pointer::HourGlass)};
constexpr std::array kRunIdle{textPointer(RunUntilStop, Pointer::HandPoint),
                              windowPointer(Pointer::Default)};

constexpr std::array kDumpBusy{show(DumpBusy), textPointer(DumpBusy, Pointer::HourGlass),
                               hide(Dump), textPointer(Restart, Pointer::HourGlass),
                               windowPointer(Pointer::HourGlass)};
constexpr std::array kDumpIdle{textPointer(Restart, Pointer::HandPoint),
                               windowPointer(Pointer::Default), hide(DumpBusy),
                               textPointer(DumpBusy, Pointer::Default), show(Dump)};

constexpr std::array kPrintBusy{show(PrintBusy), textPointer(Print, Pointer::HourGlass),
                                textPointer(PrintBusy, Pointer::HourGlass),
                                windowPointer(Pointer::HourGlass)};
constexpr std::array kPrintIdle{hide(PrintBusy), textPointer(PrintBusy, Pointer::Default),
                                textPointer(Print, Pointer::HandPoint),
                                windowPointer(Pointer::Default)};

constexpr std::array kRestartBusy{show(RestartBusy), textPointer(RestartBusy, Pointer::HourGlass),
                                  textPointer(Restart, Pointer::HourGlass),
                                  windowPointer(Pointer::HourGlass)};
constexpr std::array kRestartDone{hide(RestartBusy),
                                  textPointer(RestartBusy, Pointer::Default),
                                  textPointer(Restart, Pointer::Default),
                                  windowPointer(Pointer::Default),
                                  textPointer(Restart, Pointer::HandPoint),
                                  windowPointer(Pointer::Default)};
// The marker goes, or it would lie over "Neustart" and keep the user from
// trying again; the window keeps the hourglass of the failure.
constexpr std::array kRestartFailed{hide(RestartBusy), textPointer(RestartBusy, Pointer::Default),
                                    textPointer(Restart, Pointer::HandPoint)};

}  // namespace

Program::Program(std::vector<std::string> parameters, const Edition& edition, Canvas& canvas,
                 WindowPort& port)
    : parameters_(std::move(parameters)),
      edition_(edition),
      canvas_(canvas),
      port_(port),
      display_(options_, edition, canvas),
      look_(port) {
  // Once: a restart keeps the pause that + and - chose since.
  if (const std::optional<int> pause = startPause(parameters_)) pace_.startAt(*pause);
}

void Program::report(const FileError& error) {
  fileErrorReported_ = true;
  lastError_ = error;
  port_.reportFileError(error);
}

// The full path of a file just written into the current directory.
void Program::noteWritten(const std::string& name) {
  std::error_code failed;
  const std::filesystem::path path = std::filesystem::absolute(name, failed);
  lastWritten_ = failed ? name : path.string();
}

StatusFacts Program::statusFacts() const {
  std::optional<std::string> netError;
  if (netErrorMet_) {
    const std::string text = netErrorText();
    netError = text.substr(0, text.find('\n'));
  }
  // The counter names the next step; the canvas shows the one before it.
  const auto lastStep = static_cast<std::int32_t>(static_cast<std::uint32_t>(sim_.timeStep) - 1u);
  StatusFacts facts{.timeStep = lastStep,
                    .beforeFirstStep = sim_.timeStep == 0,
                    .running = running(),
                    .inputEnded = inputEnded(),
                    .startupError = startupError_,
                    .netError = std::move(netError),
                    .pauseMs = pace_.pauseMs(),
                    .pauseKeys = true,
                    .clockSeed = clockSeed_,
                    .lastWritten = lastWritten_,
                    .recordingSpikes = recordingSpikes(),
                    .recordingPotentials = recordingPotentials(),
                    .zoomPercent = zoomable()
                                       ? std::optional<double>(display_.transform().scale * 100.0)
                                       : std::nullopt,
                    .warnings = loadWarnings_.size()};
  facts.offerNewNet = netFileMissing_;
  if (lastStimulus_ && lastStimulus_->step == sim_.timeStep) facts.waitingStimulus = lastStimulus_;
  return facts;
}

// ---------------------------------------------------------------- start-up

void Program::paint() {
  if (started()) {
    repaintView(false);
  } else if (runState_ == RunState::NotStarted) {
    startUp();
  }
}

bool Program::startUp() {
  canvas_.setFontHeight(14);
  look_.windowPointer(Pointer::HourGlass);
  startupError_.reset();
  if (!openProtocolAndReadNet()) {
    // The hourglass stays: the start-up has not completed. Only "Neustart"
    // tries again, so a cause that persists is reported once.
    startUpFailed();
    return false;
  }
  sim_.timeStep = 0;
  // The plots start afresh with every net loaded.
  plots_.reset(sim_.net, sim_.timeStep);
  // The stimuli given belong to the run that ends here.
  sim_.givenStimuli.clear();
  lastStimulus_.reset();
  if (options_.anyGraph()) display_.trace().traceRow = kTraceTopRow;
  applyView();
  if (options_.drawsNet()) display_.drawInitialView(sim_.net);
  if (auto error = sim_.input.openInput(options_.inputFile, edition_)) {
    // What the net's check found is said before the error that ends the start-up.
    if (!loadWarnings_.empty()) port_.loadWarned(loadWarnings_);
    report(*error);
    startUpFailed();
    return false;
  }
  checkInput();
  if (!loadWarnings_.empty()) port_.loadWarned(loadWarnings_);
  sim_.timeStep = 0;
  moveRunState(RunEvent::StartupSucceeded);
  look_.windowPointer(Pointer::Default);
  return true;
}

void Program::startUpFailed() {
  moveRunState(RunEvent::StartupFailed);
  startupError_ = lastError_ ? lastError_->text() + ": " + shownFileName(lastError_->fileName)
                             : std::string("Start fehlgeschlagen");
}

// The protocol file is open exactly while the net is loaded; a failure
// closes it again, keeping what was written.
bool Program::openProtocolAndReadNet() {
  // The warnings of an earlier load go with it, whatever this one finds.
  loadWarnings_.clear();
  inputCheckFailure_.reset();
  inputChecked_ = false;
  netFileMissing_ = false;
  auto protocol = FileWriter::create(kProtocolFile, FileWriter::Mode::Stream);
  if (!protocol) {
    report(protocol.error());
    return false;
  }
  readCommandLineAndReact();
  port_.setCaption(options_.caption);

  protocolPath_ = protocolFilePath();
  FileSink sink(*protocol);
  // Every load is checked as --check checks it; the check watches loading.
  NetFileCheck check;
  LoadOutcome outcome =
      netInsteadOfFile_ ? LoadOutcome{} : loadNet(options_, edition_, sink, &check);
  if (netInsteadOfFile_) {
    // A net from the editor has no file whose lines could be warned of.
    outcome.net = std::move(*netInsteadOfFile_);
    netInsteadOfFile_.reset();
    const auto targets = outcome.net.targets();
    outcome.netError = std::find(targets.begin(), targets.end(), kNoCell) != targets.end();
  } else if (!outcome.error) {
    loadWarnings_ = netFileWarnings(check, outcome, options_.netFile, edition_);
  }
  // The command line's warnings come first: they concern the whole run.
  const std::vector<CheckWarning> letters = optionWarnings(parameters_, edition_);
  loadWarnings_.insert(loadWarnings_.begin(), letters.begin(), letters.end());
  missingCells_ = std::move(outcome.missingCells);
  sim_.replaceNet(std::move(outcome.net));
  display_.netLoaded(sim_.net);
  // Each load decides anew: a restart after the file was corrected runs.
  sim_.netError = outcome.netError;
  if (outcome.error) {
    protocol->abandon();
    netFileMissing_ =
        options_.netFile.empty() || (outcome.error->cause == FileErrorCause::NotFound &&
                                     outcome.error->fileName == options_.netFile);
    report(*outcome.error);
    return false;
  }
  if (auto error = protocol->close()) {
    protocol->abandon();
    report(*error);
    return false;
  }
  return true;
}

void Program::checkInput() {
  inputCheckFailure_.reset();
  // A pipe would give its records to the check instead of the steps.
  inputChecked_ = readableTwice(options_.inputFile);
  if (!inputChecked_) return;
  auto warnings = checkInputFile(options_.inputFile, sim_.net, edition_);
  if (!warnings) {
    inputCheckFailure_ = warnings.error();
    return;
  }
  loadWarnings_.insert(loadWarnings_.end(), warnings->begin(), warnings->end());
}

void Program::readCommandLineAndReact() {
  CommandLine line = readCommandLine(parameters_, edition_);
  options_ = std::move(line.options);
  if (view_.traceStart) options_.traceStart = *view_.traceStart;
  ThreadChoice threads = sim_.threadChoice;
  threads.threads = options_.threads != 0 ? options_.threads : EngineThreads::machineDefault();
  sim_.chooseThreads(threads);
  clockSeed_.reset();
  if (line.seedFromClock) seedRandom();
  display_.log().turnOff();
  if (options_.anyViewOption()) {
    look_.show(OpenLog, false);
    drawCommandBar(canvas_);
  }
}

void Program::seedRandom() {
  const std::uint32_t seed = fixedSeed_.value_or(Random::clockSeed());
  sim_.random.setSeed(seed);
  clockSeed_ = seed;
  port_.seedChosen(seed);
}

void Program::fixSeed(std::uint32_t seed) {
  fixedSeed_ = seed;
  sim_.random.setSeed(seed);
}

void Program::restart() {
  sim_.input.close();
  canvas_.setPenColour(clWhite);
  canvas_.rectangle(1, 1, canvas_.width(), canvas_.height() - 60);
  canvas_.setPenColour(clBlack);
  moveRunState(RunEvent::StartupBegins);
  look_.apply(kRestartBusy);
  drawCommandBar(canvas_);

  if (!startUp()) {
    look_.apply(kRestartFailed);
    return;
  }
  look_.apply(kRestartDone);
  // Recording goes on; the step numbers start again, as the log's do.
  reportRecordings(recordings_.netLoaded(sim_.net));
  display_.trace().traceRow = kTraceTopRow;
  sim_.input.clearInputEnded();
}

void Program::restartWithNet(Net net) {
  netInsteadOfFile_ = std::move(net);
  restart();
  // A start-up that failed before taking it leaves "Neustart" to the file.
  netInsteadOfFile_.reset();
}

void Program::useNetFile(const std::string& path) {
  if (parameters_.size() < 2) parameters_.resize(2);
  parameters_[1] = path;
}

void Program::useInputFile(const std::string& path) {
  if (parameters_.size() < 3) parameters_.resize(3);
  parameters_[2] = path;
}

void Program::windowClosing() { closeFilesOnExit(); }

void Program::closeFilesOnExit() {
  if (auto error = display_.log().close()) report(*error);
  stopRecordings();
}

// ------------------------------------------------------------------ views

void Program::redrawView() { repaintView(true); }

void Program::repaintView(bool onClick) {
  if (options_.drawsNet()) {
    const BusyGuard busy(look_, kWindowBusy);
    applyView();
    display_.redrawView(sim_.net, onClick);
  }
  drawCommandBar(canvas_);
}

// ---------------------------------------------------------- cycle control

void Program::keyPressed(char key) {
  if (const KeyBinding* binding = findKey(KeyChord(key))) keyAction(binding->action);
}

void Program::keyAction(KeyAction action) {
  switch (action) {
    case KeyAction::SingleStep:
      pressSingleStep();
      return;
    case KeyAction::RunUntilStop: {
      if (!canStep() || sim_.input.inputEnded()) return;
      const BusyGuard busy(look_, kWindowBusy);
      runCycle(RunMode::UntilStop);
      return;
    }
    case KeyAction::Quit:
      closeFilesOnExit();
      port_.quit();
      return;
    case KeyAction::LongerPause:
      pace_.longer();
      return;
    case KeyAction::ShorterPause:
      pace_.shorter();
      return;
    case KeyAction::ZoomIn:
      zoomStepsAtCentre(1);
      return;
    case KeyAction::ZoomOut:
      zoomStepsAtCentre(-1);
      return;
    case KeyAction::ZoomFit:
      fitView();
      return;
    case KeyAction::ZoomOneToOne:
      viewOneToOne();
      return;
    case KeyAction::PanLeft:
      panByTenths(-1, 0);
      return;
    case KeyAction::PanRight:
      panByTenths(1, 0);
      return;
    case KeyAction::PanUp:
      panByTenths(0, -1);
      return;
    case KeyAction::PanDown:
      panByTenths(0, 1);
      return;
    case KeyAction::TracePageUp:
      scrollTrace(-traceWindowSize());
      return;
    case KeyAction::TracePageDown:
      scrollTrace(traceWindowSize());
      return;
    default:
      // The front end's own keys (the picture, the help, Escape in a run).
      return;
  }
}

void Program::pressSingleStep() {
  if (!canStep()) return;
  runCycle(RunMode::OneStep);
}

void Program::clickRunUntilStop() {
  if (!canStep() || sim_.input.inputEnded()) return;
  const BusyGuard busy(look_, {kRunBusy, kRunIdle});
  runCycle(RunMode::UntilStop);
}

void Program::runCycle(RunMode mode) {
  if (sim_.netError) {
    netErrorMet_ = true;
    drawErrorFrame();
    return;
  }
  const bool runUntilStop = mode == RunMode::UntilStop;
  sim_.stopFlag = false;
  if (runUntilStop) moveRunState(RunEvent::RunBegins);
  do {
    // The step number as the log prints it: the counter before it advances.
    const std::int32_t step = sim_.timeStep;
    if (auto error = runStep(sim_, display_, options_, edition_)) {
      moveRunState(RunEvent::RunEnded);
      report(*error);
      return;
    }
    if (plotsKept_) plots_.recordStep(sim_.net, sim_.report.fired);
    if (!reportRecordings(recordings_.recordStep(sim_.net, step, sim_.report.fired))) {
      moveRunState(RunEvent::RunEnded);
      return;
    }
    if (!runUntilStop) break;
    port_.presentDuringRun();
    // The pause comes only between two steps of the run.
    if (pace_.pauseMs() > 0 && !sim_.stopFlag && !stopRequested())
      port_.pauseDuringRun(pace_.pauseMs());
  } while (!sim_.stopFlag && !stopRequested());
  moveRunState(RunEvent::RunEnded);
}

std::string Program::netErrorText() const {
  if (!sim_.netError) return {};
  return zellnetz::netErrorText(missingCells_, options_.netFile, protocolPath_);
}

void Program::drawErrorFrame() {
  const std::string stars(68, '*');
  const char* const lines[] = {stars.c_str(), "Netzfehler:", "Simulation abgebrochen,",
                               "Details siehe Protokolldatei", stars.c_str()};
  int y = 300;
  for (const char* line : lines) {
    if (edition_.bold) canvas_.setFontBold(true);
    canvas_.textOut(300, y, line);
    y += 20;
  }
}

// --------------------------------------------------------------- outputs

void Program::dumpState() {
  {
    const BusyGuard busy(look_, {kDumpBusy, kDumpIdle});
    if (auto error = writeStateDump(sim_.net, sim_.timeStep, options_, edition_)) {
      report(*error);
    } else {
      noteWritten(kStateDumpFile);
    }
  }
  drawCommandBar(canvas_);
}

// The print shows the net unzoomed, as the window does at 1:1: a zoomed
// view is drawn again at 1:1 into a copy of the canvas, as a repaint would.
const Canvas& Program::unzoomedPicture(std::optional<Canvas>& copy) {
  if (!options_.drawsNet() || display_.transform().isIdentity()) return canvas_;
  copy.emplace(canvas_);
  const CanvasRect viewport = netViewport();
  copy->setPenColour(clWhite);
  copy->rectangle(viewport.left, viewport.top, viewport.right(), viewport.bottom());
  copy->setPenColour(clBlack);
  display_.drawUnzoomedView(sim_.net, *copy);
  drawCommandBar(*copy);
  return *copy;
}

void Program::printPicture() {
  std::optional<Canvas> printCanvas;
  {
    const BusyGuard busy(look_, {kPrintBusy, kPrintIdle});
    const Canvas& picture = unzoomedPicture(printCanvas);
    const FileStatus status =
        options_.bitmapPicture ? writePictureBmp(picture) : writePicturePcl(picture);
    if (status) {
      report(*status);
    } else {
      noteWritten(options_.bitmapPicture ? kBitmapFile : kPclFile);
    }
  }
  drawCommandBar(canvas_);
}

// The picture as it stands, command bar included; the canvas is not changed.
void Program::savePng() { savePng(canvas_); }

void Program::savePng(const Canvas& picture, const std::string& path) {
  const BusyGuard busy(look_, kWindowBusy);
  if (auto error = writePicturePng(picture, path)) {
    report(*error);
  } else {
    noteWritten(path);
  }
}

void Program::openLog() {
  // The window keeps "Logfile öffnen" covered while the log is open.
  if (display_.log().isOpen()) return;
  if (auto error = display_.log().open()) {
    report(*error);
    return;
  }
  look_.show(LogBusy, true);
  look_.show(CloseLog, true);
}

void Program::closeLog() {
  if (!display_.log().isOpen()) return;
  if (auto error = display_.log().close()) {
    report(*error);
    return;
  }
  noteWritten(kLogFile);
  look_.show(OpenLog, true);
  look_.show(LogBusy, false);
  look_.show(CloseLog, false);
  drawCommandBar(canvas_);
}

// ------------------------------------------------------------ recordings

bool Program::reportRecordings(const RecordingErrors& errors) {
  if (errors.spikes) report(*errors.spikes);
  if (errors.potentials) report(*errors.potentials);
  return !errors.spikes && !errors.potentials;
}

void Program::recordSpikes(const std::string& path) {
  reportRecordings(recordings_.startSpikes(path));
}

void Program::recordPotentials(const std::string& path) {
  reportRecordings(recordings_.startPotentials(path, sim_.net));
}

void Program::stopSpikeRecording() {
  if (auto error = recordings_.stopSpikes()) report(*error);
}

void Program::stopPotentialRecording() {
  if (auto error = recordings_.stopPotentials(sim_.net)) report(*error);
}

void Program::stopRecordings() { reportRecordings(recordings_.stopAll(sim_.net)); }

}  // namespace zellnetz
