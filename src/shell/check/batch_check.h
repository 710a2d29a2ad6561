// The headless driver's --check: loading both files without a step, and the warnings.
#pragma once

#include <string>

#include "shell/program.h"

namespace zellnetz {

struct CheckRun {
  int status;          // kExitOk, kExitWarnings, kExitNetError or kExitFileError
  std::string report;  // what to print on standard error, each line ending in "\n"
};

// The start-up (which writes protok.txt as always), then the check of the
// net description file and the input file against the net it loaded. A
// file error is reported through the program's port; the report then holds
// nothing more.
CheckRun runCheck(Program& program);

}  // namespace zellnetz
