// The headless driver's window port: file errors and notices on standard error.
#include "stderr_port.h"

#include <cstdio>

#include "shell/check/name_warnings.h"

namespace zellnetz {

void StderrPort::reportFileError(const FileError& error) {
  std::fprintf(stderr, "zellnetz-batch: %s: %s\n", error.text().c_str(), error.fileName.c_str());
}

void StderrPort::loadWarned(const std::vector<CheckWarning>& warnings) {
  constexpr std::size_t kShownWarnings = 10;
  if (!quiet_) std::fputs(warningReport(warnings, kShownWarnings).c_str(), stderr);
}

void StderrPort::seedChosen(std::uint32_t seed) {
  std::fprintf(stderr, "Startwert: %lu\n", static_cast<unsigned long>(seed));
}

}  // namespace zellnetz
