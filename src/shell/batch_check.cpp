// Running the file check after the start-up and turning its findings into an exit status.
#include "shell/batch_check.h"

#include <algorithm>

#include "shell/batch_commands.h"
#include "shell/check_warning.h"
#include "shell/input_check.h"
#include "shell/net_check.h"

namespace zellnetz {

namespace {

FileResult<std::vector<CheckWarning>> checkBothFiles(const Program& program,
                                                     const NetFileCheck& netCheck) {
  const Options& options = program.options();
  const Net& net = program.simulation().net;
  std::vector<CheckWarning> warnings = netCheck.warnings(options.netFile, net);
  // The names that loading cut, among the net file's warnings in line order.
  const std::vector<CheckWarning>& cut = program.loadWarnings();
  warnings.insert(warnings.end(), cut.begin(), cut.end());
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const CheckWarning& a, const CheckWarning& b) { return a.line < b.line; });
  auto inputWarnings = checkInputFile(options.inputFile, net, program.edition());
  if (!inputWarnings) return inputWarnings;
  warnings.insert(warnings.end(), inputWarnings->begin(), inputWarnings->end());
  return warnings;
}

}  // namespace

CheckRun runCheck(Program& program) {
  NetFileCheck netCheck;
  program.watchLoading(&netCheck);
  program.paint();
  program.watchLoading(nullptr);
  if (program.fileErrorReported()) return {kExitFileError, {}};
  auto warnings = checkBothFiles(program, netCheck);
  if (!warnings) {
    // The input file changed or went away after the start-up read it.
    return {kExitFileError,
            "zellnetz-batch: " + warnings.error().text() + ": " + warnings.error().fileName + "\n"};
  }
  CheckRun run{warnings->empty() ? kExitOk : kExitWarnings, {}};
  for (const CheckWarning& warning : *warnings) run.report += warningLine(warning) + "\n";
  if (const std::string netError = program.netErrorText(); !netError.empty()) {
    run.report += netError + "\n";
    run.status = kExitNetError;
  }
  return run;
}

}  // namespace zellnetz
