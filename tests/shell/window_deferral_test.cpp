// The whole transition table of the window's paint command and of a close
// during a run: every state with every event.
#include "shell/window_deferral.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zellnetz {
namespace {

using enum WindowEvent;

// Checks react, which maps a deferral state and a window event to the next state and the actions
// to take, and WindowDeferral, which keeps that state between events. A state joins two
// independent parts: how far the paint command has come and whether a close waits for the end of a
// run. The table pairs all eight states with all seven events; one test runs it, another checks
// that it is complete, and the last follows a window through its first paint.
constexpr DeferralState kDone{PaintCommand::Done, false};
constexpr DeferralState kNeeded{PaintCommand::Needed, false};
constexpr DeferralState kPosted{PaintCommand::Posted, false};
constexpr DeferralState kWaiting{PaintCommand::Waiting, false};
// From here on closeAfterRun is set: a close was asked for during a run and is carried along
// through the paint events until CommandEnded answers it with Close or a CloseAsked outside the
// run with CloseNow.
constexpr DeferralState kDoneClosing{PaintCommand::Done, true};
constexpr DeferralState kNeededClosing{PaintCommand::Needed, true};
constexpr DeferralState kPostedClosing{PaintCommand::Posted, true};
constexpr DeferralState kWaitingClosing{PaintCommand::Waiting, true};

constexpr WindowAction None = WindowAction::None;
// Asked for when a paint finds the command Needed, and again at CommandEnded when the command
// arrived during a run and had to wait. Both lead to Posted, so further paints do not post a
// second command.
constexpr WindowAction Post = WindowAction::PostPaintCommand;
constexpr WindowAction RunPaint = WindowAction::RunPaintCommand;
constexpr WindowAction StopRun = WindowAction::StopRun;
// The answer to a close outside a run, while Close goes with CommandEnded and carries out one that
// was put off.
constexpr WindowAction CloseNow = WindowAction::CloseNow;
constexpr WindowAction Close = WindowAction::Close;

struct Case {
  DeferralState before;
  WindowEvent event;
  DeferralState after;
  // Can hold more than one action: when a command ends with both a paint and a close waiting, the
  // table expects Post | Close.
  WindowAction actions;
};

// clang-format off
constexpr Case kCases[] = {
    // Painted
    {kDone, Painted, kDone, None},
    {kNeeded, Painted, kPosted, Post},
    {kPosted, Painted, kPosted, None},
    {kWaiting, Painted, kWaiting, None},
    {kDoneClosing, Painted, kDoneClosing, None},
    {kNeededClosing, Painted, kPostedClosing, Post},
    {kPostedClosing, Painted, kPostedClosing, None},
    {kWaitingClosing, Painted, kWaitingClosing, None},
    // CanvasResized
    {kDone, CanvasResized, kNeeded, None},
    {kNeeded, CanvasResized, kNeeded, None},
    {kPosted, CanvasResized, kPosted, None},
    {kWaiting, CanvasResized, kWaiting, None},
    {kDoneClosing, CanvasResized, kNeededClosing, None},
    {kNeededClosing, CanvasResized, kNeededClosing, None},
    {kPostedClosing, CanvasResized, kPostedClosing, None},
    {kWaitingClosing, CanvasResized, kWaitingClosing, None},
    // PaintCommandArrived
    {kDone, PaintCommandArrived, kDone, None},
    {kNeeded, PaintCommandArrived, kNeeded, None},
    {kPosted, PaintCommandArrived, kDone, RunPaint},
    {kWaiting, PaintCommandArrived, kWaiting, None},
    {kDoneClosing, PaintCommandArrived, kDoneClosing, None},
    {kNeededClosing, PaintCommandArrived, kNeededClosing, None},
    {kPostedClosing, PaintCommandArrived, kDoneClosing, RunPaint},
    {kWaitingClosing, PaintCommandArrived, kWaitingClosing, None},
    // PaintCommandArrivedInRun
    {kDone, PaintCommandArrivedInRun, kDone, None},
    {kNeeded, PaintCommandArrivedInRun, kNeeded, None},
    {kPosted, PaintCommandArrivedInRun, kWaiting, None},
    {kWaiting, PaintCommandArrivedInRun, kWaiting, None},
    {kDoneClosing, PaintCommandArrivedInRun, kDoneClosing, None},
    {kNeededClosing, PaintCommandArrivedInRun, kNeededClosing, None},
    {kPostedClosing, PaintCommandArrivedInRun, kWaitingClosing, None},
    {kWaitingClosing, PaintCommandArrivedInRun, kWaitingClosing, None},
    // CloseAsked
    {kDone, CloseAsked, kDone, CloseNow},
    {kNeeded, CloseAsked, kNeeded, CloseNow},
    {kPosted, CloseAsked, kPosted, CloseNow},
    {kWaiting, CloseAsked, kWaiting, CloseNow},
    {kDoneClosing, CloseAsked, kDone, CloseNow},
    {kNeededClosing, CloseAsked, kNeeded, CloseNow},
    {kPostedClosing, CloseAsked, kPosted, CloseNow},
    {kWaitingClosing, CloseAsked, kWaiting, CloseNow},
    // CloseAskedInRun
    {kDone, CloseAskedInRun, kDoneClosing, StopRun},
    {kNeeded, CloseAskedInRun, kNeededClosing, StopRun},
    {kPosted, CloseAskedInRun, kPostedClosing, StopRun},
    {kWaiting, CloseAskedInRun, kWaitingClosing, StopRun},
    {kDoneClosing, CloseAskedInRun, kDoneClosing, StopRun},
    {kNeededClosing, CloseAskedInRun, kNeededClosing, StopRun},
    {kPostedClosing, CloseAskedInRun, kPostedClosing, StopRun},
    {kWaitingClosing, CloseAskedInRun, kWaitingClosing, StopRun},
    // CommandEnded
    {kDone, CommandEnded, kDone, None},
    {kNeeded, CommandEnded, kNeeded, None},
    {kPosted, CommandEnded, kPosted, None},
    {kWaiting, CommandEnded, kPosted, Post},
    {kDoneClosing, CommandEnded, kDone, Close},
    {kNeededClosing, CommandEnded, kNeeded, Close},
    {kPostedClosing, CommandEnded, kPosted, Close},
    {kWaitingClosing, CommandEnded, kPosted, Post | Close},
};
// clang-format on

int code(DeferralState state, WindowEvent event) {
  // Gives each pair its own number as long as the paint values lie in 0 to 3: paint and flag fill
  // 0 to 7, and the event counts in steps of 8. Paint 3 with a close waiting and event 2 gives 3 *
  // 2 + 1 + 16 = 23.
  return static_cast<int>(state.paint) * 2 + (state.closeAfterRun ? 1 : 0) +
         static_cast<int>(event) * 8;
}

TEST(WindowDeferral, EveryStateAndEventReactsAsTheTableSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "paint " << static_cast<int>(c.before.paint) << " closing "
                 << c.before.closeAfterRun << " event " << static_cast<int>(c.event));
    // Each row starts from its own state and not from the result of the row before, so the order
    // of the rows does not matter.
    const DeferralStep step = react(c.before, c.event);
    EXPECT_EQ(step.state.paint, c.after.paint);
    EXPECT_EQ(step.state.closeAfterRun, c.after.closeAfterRun);
    EXPECT_EQ(static_cast<int>(step.actions), static_cast<int>(c.actions));
  }
}

TEST(WindowDeferral, TheTableHoldsEveryStateWithEveryEventOnce) {
  std::set<int> seen;
  for (const Case& c : kCases) EXPECT_TRUE(seen.insert(code(c.before, c.event)).second);
  // Four paint values, two flag values and seven events make the 56 rows. The count comes from
  // CommandEnded, which must therefore stay the last event.
  EXPECT_EQ(seen.size(), 4u * 2u * (static_cast<std::size_t>(CommandEnded) + 1));
}

// The start of the window: the first paint posts the paint command, which
// runs when it arrives; a later expose only shows the canvas again.
TEST(WindowDeferral, StartsWithThePaintCommandNeeded) {
  WindowDeferral deferral;
  // The state goes from kNeeded through kPosted to kDone in the calls below, so their order
  // matters: PaintCommandArrived yields RunPaint only after Painted has posted the command.
  EXPECT_EQ(deferral.state(), kNeeded);
  EXPECT_EQ(deferral.on(Painted), Post);
  EXPECT_EQ(deferral.on(PaintCommandArrived), RunPaint);
  // Nothing waited during the command, so its end posts and closes nothing.
  EXPECT_EQ(deferral.on(CommandEnded), None);
  EXPECT_EQ(deferral.on(Painted), None);
  EXPECT_EQ(deferral.state(), kDone);
}

}  // namespace
}  // namespace zellnetz
