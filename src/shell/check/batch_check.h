// The headless driver's --check: loading both files without a step, and the warnings.
#pragma once

#include <string>
#include <vector>

#include "base/file_error.h"
#include "shell/check/check_warning.h"
#include "shell/program.h"

namespace zellnetz {

struct CheckRun {
  int status;          // kExitOk, kExitWarnings, kExitNetError or kExitFileError
  std::string report;  // what to print on standard error, each line ending in "\n"
};

// What the last start-up of `program` found in its files, as --check lists
// it: the start-up's warnings, and a note when the input file could not be
// read twice. The file error when the input file changed or went away
// between the start-up and its check.
[[nodiscard]] FileResult<std::vector<CheckWarning>> startUpWarnings(const Program& program);

// The start-up (which writes protok.txt as always), then the check of the
// net description file and the input file against the net it loaded. A
// file error is reported through the program's port; the report then holds
// nothing more.
CheckRun runCheck(Program& program);

}  // namespace zellnetz
