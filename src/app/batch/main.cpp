// zellnetz-batch: the program without a window. Runs the start-up sequence
// on a canvas of the window's size, then the window commands named by the
// long options, and closes as the window would.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/build_info.h"
#include "base/edition.h"
#include "shell/batch_commands.h"
#include "shell/check/batch_check.h"
#include "shell/program.h"
#include "shell/usage_text.h"
#include "stderr_port.h"
#include "stop_signals.h"
#include "views/canvas.h"
#include "views/font.h"

namespace {

// Where the run stopped: after the last step that ran, or before the first.
std::string interruptionNote(const std::string& name, const std::string& signal,
                             const zellnetz::Program& program) {
  const std::int32_t next = program.simulation().timeStep;
  std::string note = name + ": durch " + signal + " angehalten ";
  note += next > 0 ? "nach Takt " + std::to_string(next - 1) : "vor dem ersten Takt";
  return note + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zellnetz;
  const Edition& edition = ZELLNETZ_BASIC_EDITION ? Edition::basic() : Edition::full();

  const std::string name = calledName(argc > 0 ? argv[0] : nullptr, "zellnetz-batch");
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (infoRequest(arguments)) {
    case InfoRequest::Help:
      std::fputs(usageText(FrontEnd::Batch, name, edition).c_str(), stdout);
      return kExitOk;
    case InfoRequest::Version:
      std::fputs(versionText(name, ZELLNETZ_VERSION, edition).c_str(), stdout);
      return kExitOk;
    case InfoRequest::None:
      break;
  }
  // Without parameters nothing is run and no file is written.
  if (arguments.empty()) {
    std::fputs(usageText(FrontEnd::Batch, name, edition).c_str(), stderr);
    return kExitUsage;
  }
  BatchParse parse = parseBatchArguments(arguments);
  if (auto missing = captionMissing(arguments)) parse = {std::nullopt, *missing};
  if (!parse.plan) {
    std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for the options and commands.\n", name.c_str(),
                 parse.error.c_str(), usageSynopsis(FrontEnd::Batch, name).c_str(), name.c_str());
    return kExitUsage;
  }

  std::string fontError;
  std::unique_ptr<Font> font = Font::load(fontError);
  if (!font) {
    std::fprintf(stderr, "%s: no font to draw text with: %s\n", name.c_str(), fontError.c_str());
    return kExitNoFont;
  }

  if (!parse.plan->quiet) {
    for (const std::string& warning : parse.plan->warnings)
      std::fprintf(stderr, "%s\n", warning.c_str());
  }

  Canvas canvas(parse.plan->width, parse.plan->height, *font);
  StderrPort port;
  port.setQuiet(parse.plan->quiet || parse.plan->check);
  Program program(parse.plan->parameters, edition, canvas, port);
  if (parse.plan->check) {
    const CheckRun check = runCheck(program);
    std::fputs(check.report.c_str(), stderr);
    return check.status;
  }
  // Ctrl-C and SIGTERM end the run after the step in progress; the files
  // are then closed as at the end of every run.
  const StopSignals signals;
  std::string problem;
  const int status =
      runBatch(*parse.plan, program, port, problem, [&] { return signals.received() != 0; });
  if (!problem.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
  // Said once, however many steps met the error.
  if (program.netErrorMet()) std::fprintf(stderr, "%s\n", program.netErrorText().c_str());
  if (const int signal = signals.received()) {
    std::fputs(interruptionNote(name, StopSignals::nameOf(signal), program).c_str(), stderr);
    return StopSignals::exitStatusFor(signal);
  }
  return status;
}
