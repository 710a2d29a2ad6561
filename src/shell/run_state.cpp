// The program's run state: how each event moves it.
#include "shell/run_state.h"

namespace zellnetz {

// Each event moves the state only from the states it belongs to, except StartupBegins, which leads
// to NotStarted from everywhere.
RunState nextRunState(RunState state, RunEvent event) {
  using enum RunState;
  switch (event) {
    case RunEvent::StartupBegins:
      return NotStarted;
    case RunEvent::StartupSucceeded:
      return state == NotStarted ? Ready : state;
    case RunEvent::StartupFailed:
      return state == NotStarted ? FailedStart : state;
    case RunEvent::RunBegins:
      return state == Ready ? Running : state;
    case RunEvent::StopAsked:
      return state == Running ? Stopping : state;
    case RunEvent::RunEnded:
      return isRunning(state) ? Ready : state;
  }
  // Only a value outside the enumerators gets here, and the state stays.
  return state;
}

}  // namespace zellnetz
