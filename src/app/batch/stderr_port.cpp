// The headless driver's window port: file errors and notices on standard error.
#include "stderr_port.h"

#include <cstdio>

#include "shell/name_warnings.h"

namespace zellnetz {

void StderrPort::reportFileError(const FileError& error) {
  std::fprintf(stderr, "zellnetz-batch: %s: %s\n", error.text().c_str(), error.fileName.c_str());
}

// At every load only what loses a cell: two cells that are the same after
// the cut. --check lists every cut name.
void StderrPort::loadWarned(const std::vector<CheckWarning>& warnings) {
  constexpr std::size_t kShownWarnings = 10;
  if (quiet_) return;
  std::vector<CheckWarning> lost;
  for (const CheckWarning& warning : warnings) {
    if (warning.text.find("nicht zu unterscheiden") != std::string::npos) lost.push_back(warning);
  }
  if (!lost.empty()) std::fputs(warningReport(lost, kShownWarnings).c_str(), stderr);
}

void StderrPort::seedChosen(std::uint32_t seed) {
  std::fprintf(stderr, "Startwert: %lu\n", static_cast<unsigned long>(seed));
}

}  // namespace zellnetz
