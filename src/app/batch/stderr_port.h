// The headless driver's window port, which shows nothing and reports on standard error.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/headless_port.h"

namespace zellnetz {

// The headless driver's window: file errors go to standard error as the
// message box would show them. The driver's hook after every step of a run
// until stop (setAfterRunStep) is its chance to stop the run; "q" never
// comes from its commands.
class StderrPort final : public HeadlessPort {
 public:
  void reportFileError(const FileError& error) override;
  // Prints "Startwert: N", so that the run can be repeated with --seed=N.
  void seedChosen(std::uint32_t seed) override;
  // The warnings of a load, ten at most and a line that counts the rest.
  void loadWarned(const std::vector<CheckWarning>& warnings) override;
  // --quiet, and --check, which reports them itself.
  void setQuiet(bool quiet) { quiet_ = quiet; }

 private:
  bool quiet_ = false;
};

}  // namespace zellnetz
