// The program's run state: every state with every event, as a table.
#include "shell/run_state.h"

#include <gtest/gtest.h>

#include <set>

namespace zellnetz {
namespace {

using enum RunState;
using enum RunEvent;

// Holds nextRunState to a table whose rows give a state, an event and the state that must follow.
// One test feeds the rows to the function; a second checks that no pair of state and event is
// repeated or left out, on which the worth of the first depends. The last test checks hasStarted
// and isRunning state by state.
struct Case {
  RunState before;
  RunEvent event;
  RunState after;
};

// clang-format off
constexpr Case kCases[] = {
    // StartupBegins: "Neustart" begins anew from every state.
    {NotStarted, StartupBegins, NotStarted},
    {FailedStart, StartupBegins, NotStarted},
    {Ready, StartupBegins, NotStarted},
    {Running, StartupBegins, NotStarted},
    {Stopping, StartupBegins, NotStarted},
    // StartupSucceeded
    {NotStarted, StartupSucceeded, Ready},
    {FailedStart, StartupSucceeded, FailedStart},
    {Ready, StartupSucceeded, Ready},
    {Running, StartupSucceeded, Running},
    {Stopping, StartupSucceeded, Stopping},
    // StartupFailed
    {NotStarted, StartupFailed, FailedStart},
    {FailedStart, StartupFailed, FailedStart},
    {Ready, StartupFailed, Ready},
    {Running, StartupFailed, Running},
    {Stopping, StartupFailed, Stopping},
    // RunBegins: only a started program runs.
    {NotStarted, RunBegins, NotStarted},
    {FailedStart, RunBegins, FailedStart},
    {Ready, RunBegins, Running},
    {Running, RunBegins, Running},
    {Stopping, RunBegins, Stopping},
    // StopAsked: only a run stops; Escape at rest changes nothing.
    {NotStarted, StopAsked, NotStarted},
    {FailedStart, StopAsked, FailedStart},
    {Ready, StopAsked, Ready},
    {Running, StopAsked, Stopping},
    {Stopping, StopAsked, Stopping},
    // RunEnded
    {NotStarted, RunEnded, NotStarted},
    {FailedStart, RunEnded, FailedStart},
    {Ready, RunEnded, Ready},
    {Running, RunEnded, Ready},
    {Stopping, RunEnded, Ready},
};
// clang-format on

TEST(RunState, EveryStateAndEventMovesAsTheTableSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.before) << " event "
                                      << static_cast<int>(c.event));
    EXPECT_EQ(static_cast<int>(nextRunState(c.before, c.event)), static_cast<int>(c.after));
  }
}

TEST(RunState, TheTableHoldsEveryStateWithEveryEventOnce) {
  std::set<int> seen;
  for (const Case& c : kCases) {
    // The key is unique only while event values stay below 8. insert() reports false in second for
    // a key already present, so a repeated row fails here.
    EXPECT_TRUE(seen.insert(static_cast<int>(c.before) * 8 + static_cast<int>(c.event)).second);
  }
  // The table's 30 rows fit when RunEnded has the value 5, as 5 * (5 + 1) = 30, so RunEnded must
  // stay the last event. The 5 for the states is written by hand and must grow with RunState.
  EXPECT_EQ(seen.size(), std::size_t{5} * (static_cast<std::size_t>(RunEnded) + 1));
}

TEST(RunState, StartedAndRunningFollowTheState) {
  const RunState states[] = {NotStarted, FailedStart, Ready, Running, Stopping};
  const bool started[] = {false, false, true, true, true};
  // The arrays go together by index. Stopping still counts as running, since the run lasts until
  // RunEnded.
  const bool running[] = {false, false, false, true, true};
  for (std::size_t i = 0; i < std::size(states); ++i) {
    EXPECT_EQ(hasStarted(states[i]), started[i]) << i;
    EXPECT_EQ(isRunning(states[i]), running[i]) << i;
  }
}

}  // namespace
}  // namespace zellnetz
