// Ctrl-C (SIGINT) and SIGTERM during a batch run: noted at once, acted on between steps.
#pragma once

#include <signal.h>

#include <array>
#include <string>

namespace zellnetz {

// While an object lives, SIGINT and SIGTERM do not end the process: the
// first one is only noted, and the driver ends the run after the step in
// progress, closing its files whole. A second one while it finishes ends
// the process at once, as the signal would without the object.
// A signal that the process was started to ignore (a background job of a
// script) stays ignored. One object at a time in a process.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked for the stop, or 0.
  int received() const;
  // The signal's name ("SIGINT", "SIGTERM").
  static std::string nameOf(int signal);
  // The exit status of a process that stopped for `signal`: 128 + signal.
  static int exitStatusFor(int signal) { return 128 + signal; }

 private:
  std::array<struct sigaction, 2> previous_{};
};

}  // namespace zellnetz
