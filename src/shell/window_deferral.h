// What the window holds back while a command runs: the paint command and a close.
#pragma once

#include <cstdint>

namespace zellnetz {

// Where the program's paint command stands. It runs at the window's first
// paint and at the first paint after a change of size, from the event loop
// (a command may itself present the window); a run until stop lets events
// through while it goes on, so one that arrives then waits for its end.
enum class PaintCommand : std::uint8_t {
  Done,     // the canvas shows the painted view; an expose only shows it again
  Needed,   // at start or after a change of size: the next paint posts it
  Posted,   // posted to the event loop, not yet arrived
  Waiting,  // arrived during a run; posted again when the run is over
};

struct DeferralState {
  PaintCommand paint = PaintCommand::Needed;
  bool closeAfterRun = false;  // closing was asked for during a run
  friend constexpr bool operator==(const DeferralState&, const DeferralState&) = default;
};

enum class WindowEvent : std::uint8_t {
  Painted,                   // a paint event of the window
  CanvasResized,             // the canvas took the window's new size
  PaintCommandArrived,       // the posted paint command, no run going on
  PaintCommandArrivedInRun,  // the posted paint command, during a run until stop
  CloseAsked,                // a close event, no run going on
  CloseAskedInRun,           // a close event during a run until stop
  CommandEnded,              // a command of the program has returned
};

// What the window does, as a bit set; `run` carries them out in the order
// of the bits.
enum class WindowAction : std::uint8_t {
  None = 0,
  PostPaintCommand = 1,  // post the paint command to the event loop
  RunPaintCommand = 2,   // run the program's paint command now
  StopRun = 4,           // ask the run to stop and keep the window open
  CloseNow = 8,          // accept the close: files end, the help window goes
  Close = 16,            // close the window (a close event follows)
};

constexpr WindowAction operator|(WindowAction a, WindowAction b) {
  return static_cast<WindowAction>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool contains(WindowAction set, WindowAction one) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

struct DeferralStep {
  DeferralState state;
  WindowAction actions = WindowAction::None;
  friend constexpr bool operator==(const DeferralStep&, const DeferralStep&) = default;
};

// The transition: a pure function of the state and the event.
DeferralStep react(DeferralState state, WindowEvent event);

// The state of one window, moved on by its events.
class WindowDeferral {
 public:
  // The actions to carry out for `event`.
  WindowAction on(WindowEvent event) {
    const DeferralStep step = react(state_, event);
    state_ = step.state;
    return step.actions;
  }
  const DeferralState& state() const { return state_; }

 private:
  DeferralState state_;
};

}  // namespace zellnetz
