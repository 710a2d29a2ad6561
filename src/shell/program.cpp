#include "shell/program.h"

#include <utility>

#include "net/loader.h"
#include "net/text_sink.h"
#include "outputs/picture_export.h"
#include "outputs/state_dump.h"
#include "shell/command_line.h"
#include "views/net_view.h"
#include "views/primitives.h"

namespace zellnetz {

namespace {

constexpr std::size_t index(CommandText text) { return static_cast<std::size_t>(text); }

}  // namespace

Program::Program(std::vector<std::string> parameters, const Edition& edition, Canvas& canvas,
                 WindowPort& port)
    : parameters_(std::move(parameters)), edition_(edition), canvas_(canvas), port_(port) {
  for (CommandText text : {CommandText::SingleStep, CommandText::Dump, CommandText::Print,
                           CommandText::OpenLog, CommandText::Restart, CommandText::RunUntilStop}) {
    visible_[index(text)] = true;
  }
}

bool Program::textVisible(CommandText text) const { return visible_[index(text)]; }

bool Program::textClickable(CommandText text) const {
  if (!textVisible(text)) return false;
  switch (text) {
    case CommandText::Dump:
      return !textVisible(CommandText::DumpBusy);
    case CommandText::Print:
      return !textVisible(CommandText::PrintBusy);
    case CommandText::OpenLog:
      return !textVisible(CommandText::LogBusy);
    case CommandText::Restart:
      return !textVisible(CommandText::RestartBusy);
    default:
      return true;
  }
}

void Program::show(CommandText text, bool visible) {
  visible_[index(text)] = visible;
  port_.setTextVisible(text, visible);
}

void Program::report(const FileError& error) {
  fileErrorReported_ = true;
  port_.reportFileError(error);
}

// ---------------------------------------------------------------- start-up

void Program::paint() {
  if (started_) {
    repaintView(false);
  } else if (!startupFailed_) {
    startUp();
  }
}

bool Program::startUp() {
  canvas_.setFontHeight(14);
  port_.setWindowPointer(Pointer::HourGlass);
  if (!openProtocolAndReadNet()) {
    // The hourglass stays: the start-up has not completed. Only "Neustart"
    // tries again, so a cause that persists is reported once.
    startupFailed_ = true;
    return false;
  }
  sim_.timeStep = 0;
  if (options_.anyGraph()) sim_.trace.traceRow = 20;
  if (options_.drawsNet()) drawNetViewInitial(sim_.net, options_, edition_, canvas_);
  if (auto error = sim_.input.openInput(options_.inputFile, edition_)) {
    report(*error);
    startupFailed_ = true;
    return false;
  }
  sim_.timeStep = 0;
  started_ = true;
  startupFailed_ = false;
  port_.setWindowPointer(Pointer::Default);
  return true;
}

// The protocol file is open exactly while the net is loaded; a failure
// closes it again, keeping what was written.
bool Program::openProtocolAndReadNet() {
  auto protocol = FileWriter::create(kProtocolFile, FileWriter::Mode::Stream);
  if (!protocol) {
    report(protocol.error());
    return false;
  }
  readCommandLineAndReact();
  port_.setCaption(options_.caption);

  FileSink sink(*protocol);
  LoadOutcome outcome = loadNet(options_, edition_, sink);
  sim_.net = std::move(outcome.net);
  // Each load decides anew: a restart after the file was corrected runs.
  sim_.netError = outcome.netError;
  if (outcome.error) {
    protocol->abandon();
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

void Program::readCommandLineAndReact() {
  CommandLine line = readCommandLine(parameters_, edition_);
  options_ = std::move(line.options);
  if (line.seedFromClock) sim_.random.setSeed(Random::clockSeed());
  sim_.log.logOn = false;
  if (options_.anyViewOption()) {
    show(CommandText::OpenLog, false);
    drawCommandBar(canvas_);
  }
}

void Program::restart() {
  sim_.input.close();
  canvas_.setPenColour(clWhite);
  canvas_.rectangle(1, 1, canvas_.width(), canvas_.height() - 60);
  canvas_.setPenColour(clBlack);
  started_ = false;
  startupFailed_ = false;
  show(CommandText::RestartBusy, true);
  pointer(CommandText::RestartBusy, Pointer::HourGlass);
  pointer(CommandText::Restart, Pointer::HourGlass);
  port_.setWindowPointer(Pointer::HourGlass);
  drawCommandBar(canvas_);

  if (!startUp()) {
    // The marker goes, or it would lie over "Neustart" and keep the user
    // from trying again; the window keeps the hourglass of the failure.
    show(CommandText::RestartBusy, false);
    pointer(CommandText::RestartBusy, Pointer::Default);
    pointer(CommandText::Restart, Pointer::HandPoint);
    return;
  }
  show(CommandText::RestartBusy, false);
  pointer(CommandText::RestartBusy, Pointer::Default);
  pointer(CommandText::Restart, Pointer::Default);
  port_.setWindowPointer(Pointer::Default);
  pointer(CommandText::Restart, Pointer::HandPoint);
  port_.setWindowPointer(Pointer::Default);
  sim_.trace.traceRow = 20;
  sim_.input.clearInputEnded();
}

void Program::windowClosing() { closeLogOnExit(); }

void Program::closeLogOnExit() {
  if (!logFile_.isOpen()) return;
  if (auto error = logFile_.close()) {
    report(*error);
    return;
  }
  sim_.log.sink = nullptr;
}

// ------------------------------------------------------------------ views

void Program::redrawView() { repaintView(true); }

void Program::repaintView(bool onClick) {
  if (options_.drawsNet()) {
    port_.setWindowPointer(Pointer::HourGlass);
    drawNetView(sim_.net, options_, edition_, canvas_, onClick);
    port_.setWindowPointer(Pointer::Default);
    sim_.counterStale = true;
  }
  drawCommandBar(canvas_);
}

// ---------------------------------------------------------- cycle control

void Program::keyPressed(char key) {
  switch (key) {
    case ' ':
      if (!canStep()) return;
      sim_.stopFlag = true;
      runCycle();
      return;
    case 'u':
      if (!canStep() || sim_.input.inputEnded()) return;
      port_.setWindowPointer(Pointer::HourGlass);
      sim_.stopFlag = false;
      runCycle();
      port_.setWindowPointer(Pointer::Default);
      return;
    case 'q':
      closeLogOnExit();
      port_.quit();
      return;
    default:
      return;
  }
}

void Program::pressSingleStep() {
  if (!canStep()) return;
  sim_.stopFlag = true;
  runCycle();
}

void Program::clickRunUntilStop() {
  if (!canStep() || sim_.input.inputEnded()) return;
  port_.setWindowPointer(Pointer::HourGlass);
  pointer(CommandText::RunUntilStop, Pointer::HourGlass);
  sim_.stopFlag = false;
  runCycle();
  pointer(CommandText::RunUntilStop, Pointer::HandPoint);
  port_.setWindowPointer(Pointer::Default);
}

void Program::runCycle() {
  if (sim_.netError) {
    netErrorMet_ = true;
    drawErrorFrame();
    return;
  }
  const bool runUntilStop = !sim_.stopFlag;
  do {
    if (auto error = runStep(sim_, options_, edition_, canvas_)) {
      report(*error);
      return;
    }
    if (runUntilStop) port_.presentDuringRun();
  } while (!sim_.stopFlag);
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
  show(CommandText::DumpBusy, true);
  pointer(CommandText::DumpBusy, Pointer::HourGlass);
  show(CommandText::Dump, false);
  pointer(CommandText::Restart, Pointer::HourGlass);
  port_.setWindowPointer(Pointer::HourGlass);
  if (auto error = writeStateDump(sim_.net, sim_.timeStep, options_, edition_)) report(*error);
  pointer(CommandText::Restart, Pointer::HandPoint);
  port_.setWindowPointer(Pointer::Default);
  show(CommandText::DumpBusy, false);
  pointer(CommandText::DumpBusy, Pointer::Default);
  show(CommandText::Dump, true);
  drawCommandBar(canvas_);
}

void Program::printPicture() {
  show(CommandText::PrintBusy, true);
  pointer(CommandText::Print, Pointer::HourGlass);
  pointer(CommandText::PrintBusy, Pointer::HourGlass);
  port_.setWindowPointer(Pointer::HourGlass);
  const FileStatus status =
      options_.bitmapPicture ? writePictureBmp(canvas_) : writePicturePcl(canvas_);
  if (status) report(*status);
  show(CommandText::PrintBusy, false);
  pointer(CommandText::PrintBusy, Pointer::Default);
  pointer(CommandText::Print, Pointer::HandPoint);
  port_.setWindowPointer(Pointer::Default);
  drawCommandBar(canvas_);
}

// The picture as it stands, command bar included; the canvas is not changed.
void Program::savePng() {
  port_.setWindowPointer(Pointer::HourGlass);
  if (auto error = writePicturePng(canvas_)) report(*error);
  port_.setWindowPointer(Pointer::Default);
}

void Program::openLog() {
  // The window keeps "Logfile öffnen" covered while the log is open.
  if (logFile_.isOpen()) return;
  if (auto error = logFile_.open()) {
    report(*error);
    return;
  }
  sim_.log.sink = logFile_.sink();
  sim_.log.logOn = true;
  sim_.log.logRowCount = 20;
  show(CommandText::LogBusy, true);
  show(CommandText::CloseLog, true);
}

void Program::closeLog() {
  if (!logFile_.isOpen()) return;
  if (auto error = logFile_.close()) {
    report(*error);
    return;
  }
  sim_.log.sink = nullptr;
  show(CommandText::OpenLog, true);
  show(CommandText::LogBusy, false);
  show(CommandText::CloseLog, false);
  sim_.log.logOn = false;
  drawCommandBar(canvas_);
}

}  // namespace zellnetz
