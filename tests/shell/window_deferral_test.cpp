// The whole transition table of the window's paint command and of a close
// during a run: every state with every event.
#include "shell/window_deferral.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zellnetz {
namespace {

using enum WindowEvent;

constexpr DeferralState kDone{PaintCommand::Done, false};
constexpr DeferralState kNeeded{PaintCommand::Needed, false};
constexpr DeferralState kPosted{PaintCommand::Posted, false};
constexpr DeferralState kWaiting{PaintCommand::Waiting, false};
constexpr DeferralState kDoneClosing{PaintCommand::Done, true};
constexpr DeferralState kNeededClosing{PaintCommand::Needed, true};
constexpr DeferralState kPostedClosing{PaintCommand::Posted, true};
constexpr DeferralState kWaitingClosing{PaintCommand::Waiting, true};

constexpr WindowAction kNone = WindowAction::None;
constexpr WindowAction kPost = WindowAction::PostPaintCommand;
constexpr WindowAction kRunPaint = WindowAction::RunPaintCommand;
constexpr WindowAction kStopRun = WindowAction::StopRun;
constexpr WindowAction kCloseNow = WindowAction::CloseNow;
constexpr WindowAction kClose = WindowAction::Close;

struct Case {
  DeferralState before;
  WindowEvent event;
  DeferralState after;
  WindowAction actions;
};

// clang-format off
constexpr Case kCases[] = {
    // Painted
    {kDone, Painted, kDone, kNone},
    {kNeeded, Painted, kPosted, kPost},
    {kPosted, Painted, kPosted, kNone},
    {kWaiting, Painted, kWaiting, kNone},
    {kDoneClosing, Painted, kDoneClosing, kNone},
    {kNeededClosing, Painted, kPostedClosing, kPost},
    {kPostedClosing, Painted, kPostedClosing, kNone},
    {kWaitingClosing, Painted, kWaitingClosing, kNone},
    // CanvasResized
    {kDone, CanvasResized, kNeeded, kNone},
    {kNeeded, CanvasResized, kNeeded, kNone},
    {kPosted, CanvasResized, kPosted, kNone},
    {kWaiting, CanvasResized, kWaiting, kNone},
    {kDoneClosing, CanvasResized, kNeededClosing, kNone},
    {kNeededClosing, CanvasResized, kNeededClosing, kNone},
    {kPostedClosing, CanvasResized, kPostedClosing, kNone},
    {kWaitingClosing, CanvasResized, kWaitingClosing, kNone},
    // PaintCommandArrived
    {kDone, PaintCommandArrived, kDone, kNone},
    {kNeeded, PaintCommandArrived, kNeeded, kNone},
    {kPosted, PaintCommandArrived, kDone, kRunPaint},
    {kWaiting, PaintCommandArrived, kWaiting, kNone},
    {kDoneClosing, PaintCommandArrived, kDoneClosing, kNone},
    {kNeededClosing, PaintCommandArrived, kNeededClosing, kNone},
    {kPostedClosing, PaintCommandArrived, kDoneClosing, kRunPaint},
    {kWaitingClosing, PaintCommandArrived, kWaitingClosing, kNone},
    // PaintCommandArrivedInRun
    {kDone, PaintCommandArrivedInRun, kDone, kNone},
    {kNeeded, PaintCommandArrivedInRun, kNeeded, kNone},
    {kPosted, PaintCommandArrivedInRun, kWaiting, kNone},
    {kWaiting, PaintCommandArrivedInRun, kWaiting, kNone},
    {kDoneClosing, PaintCommandArrivedInRun, kDoneClosing, kNone},
    {kNeededClosing, PaintCommandArrivedInRun, kNeededClosing, kNone},
    {kPostedClosing, PaintCommandArrivedInRun, kWaitingClosing, kNone},
    {kWaitingClosing, PaintCommandArrivedInRun, kWaitingClosing, kNone},
    // CloseAsked
    {kDone, CloseAsked, kDone, kCloseNow},
    {kNeeded, CloseAsked, kNeeded, kCloseNow},
    {kPosted, CloseAsked, kPosted, kCloseNow},
    {kWaiting, CloseAsked, kWaiting, kCloseNow},
    {kDoneClosing, CloseAsked, kDone, kCloseNow},
    {kNeededClosing, CloseAsked, kNeeded, kCloseNow},
    {kPostedClosing, CloseAsked, kPosted, kCloseNow},
    {kWaitingClosing, CloseAsked, kWaiting, kCloseNow},
    // CloseAskedInRun
    {kDone, CloseAskedInRun, kDoneClosing, kStopRun},
    {kNeeded, CloseAskedInRun, kNeededClosing, kStopRun},
    {kPosted, CloseAskedInRun, kPostedClosing, kStopRun},
    {kWaiting, CloseAskedInRun, kWaitingClosing, kStopRun},
    {kDoneClosing, CloseAskedInRun, kDoneClosing, kStopRun},
    {kNeededClosing, CloseAskedInRun, kNeededClosing, kStopRun},
    {kPostedClosing, CloseAskedInRun, kPostedClosing, kStopRun},
    {kWaitingClosing, CloseAskedInRun, kWaitingClosing, kStopRun},
    // CommandEnded
    {kDone, CommandEnded, kDone, kNone},
    {kNeeded, CommandEnded, kNeeded, kNone},
    {kPosted, CommandEnded, kPosted, kNone},
    {kWaiting, CommandEnded, kPosted, kPost},
    {kDoneClosing, CommandEnded, kDone, kClose},
    {kNeededClosing, CommandEnded, kNeeded, kClose},
    {kPostedClosing, CommandEnded, kPosted, kClose},
    {kWaitingClosing, CommandEnded, kPosted, kPost | kClose},
};
// clang-format on

int code(DeferralState state, WindowEvent event) {
  return static_cast<int>(state.paint) * 2 + (state.closeAfterRun ? 1 : 0) +
         static_cast<int>(event) * 8;
}

TEST(WindowDeferral, EveryStateAndEventReactsAsTheTableSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "paint " << static_cast<int>(c.before.paint) << " closing "
                 << c.before.closeAfterRun << " event " << static_cast<int>(c.event));
    const DeferralStep step = react(c.before, c.event);
    EXPECT_EQ(step.state.paint, c.after.paint);
    EXPECT_EQ(step.state.closeAfterRun, c.after.closeAfterRun);
    EXPECT_EQ(static_cast<int>(step.actions), static_cast<int>(c.actions));
  }
}

TEST(WindowDeferral, TheTableHoldsEveryStateWithEveryEventOnce) {
  std::set<int> seen;
  for (const Case& c : kCases) EXPECT_TRUE(seen.insert(code(c.before, c.event)).second);
  EXPECT_EQ(seen.size(), std::size_t{4} * 2 * (static_cast<std::size_t>(CommandEnded) + 1));
}

// The start of the window: the first paint posts the paint command, which
// runs when it arrives; a later expose only shows the canvas again.
TEST(WindowDeferral, StartsWithThePaintCommandNeeded) {
  WindowDeferral deferral;
  EXPECT_EQ(deferral.state(), kNeeded);
  EXPECT_EQ(deferral.on(Painted), kPost);
  EXPECT_EQ(deferral.on(PaintCommandArrived), kRunPaint);
  EXPECT_EQ(deferral.on(CommandEnded), kNone);
  EXPECT_EQ(deferral.on(Painted), kNone);
  EXPECT_EQ(deferral.state(), kDone);
}

}  // namespace
}  // namespace zellnetz
