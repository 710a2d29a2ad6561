// Where the program stands between start-up, waiting and a run, as one state and a pure transition.
#pragma once

#include <cstdint>

namespace zellnetz {

enum class RunState : std::uint8_t {
  NotStarted,   // before the first start-up, and while a start-up goes on
  FailedStart,  // the last start-up failed: painting waits, only "Neustart" tries again
  Ready,        // started, waiting for a command (single steps run from here)
  Running,      // a run until stop goes on
  Stopping,     // a run until stop that ends after the step in progress
};

// The program's events that move its run state: its commands (the first
// paint, "Neustart", "Simulation bis Stop", Escape) and how they end.
enum class RunEvent : std::uint8_t {
  StartupBegins,     // the first paint, or "Neustart"
  StartupSucceeded,  // the files are loaded and open
  StartupFailed,     // a file error ended the start-up
  RunBegins,         // "Simulation bis Stop" (or "u")
  StopAsked,         // Escape, a signal or the window closing during a run
  RunEnded,          // the run's last step is done (stop marker, stop asked, an error)
};

// The transition: a pure function of the state and the event. An event
// that cannot happen in a state (a run's end without a run) leaves it.
RunState nextRunState(RunState state, RunEvent event);

// Whether the start-up completed: steps and views answer.
constexpr bool hasStarted(RunState state) {
  return state == RunState::Ready || state == RunState::Running || state == RunState::Stopping;
}

// Whether a run until stop goes on.
constexpr bool isRunning(RunState state) {
  return state == RunState::Running || state == RunState::Stopping;
}

}  // namespace zellnetz
