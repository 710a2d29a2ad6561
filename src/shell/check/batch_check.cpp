// Running the file check after the start-up and turning its findings into an exit status.
#include "shell/check/batch_check.h"

#include "shell/batch_commands.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

FileResult<std::vector<CheckWarning>> startUpWarnings(const Program& program) {
  // The input file changed or went away after the start-up opened it.
  if (const FileStatus& failure = program.inputCheckFailure()) return *failure;
  std::vector<CheckWarning> warnings = program.loadWarnings();
  if (!program.inputChecked()) {
    // Its records went to the start-up, which reads them once only: saying
    // nothing would pass it as checked.
    warnings.push_back({program.options().inputFile, 0,
                        "Eingabedatei nicht gepr\u00fcft: sie l\u00e4sst sich nur einmal lesen "
                        "(keine gew\u00f6hnliche Datei)"});
  }
  return warnings;
}

CheckRun runCheck(Program& program) {
  // The start-up checks both files, as every start-up does.
  program.paint();
  if (program.fileErrorReported()) return {kExitFileError, {}};
  auto warnings = startUpWarnings(program);
  if (!warnings) {
    const FileError& failure = warnings.error();
    return {kExitFileError, "zellnetz-batch: " + failure.text() + ": " + failure.fileName + "\n"};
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
