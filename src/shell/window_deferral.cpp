// The transitions of the window's paint command and of a close during a run.
#include "shell/window_deferral.h"

namespace zellnetz {

namespace {

using enum PaintCommand;

// Only Needed moves on, so further paints while the command is Posted or Waiting do not post a
// second one.
PaintCommand afterPaint(PaintCommand paint) { return paint == Needed ? Posted : paint; }

PaintCommand afterResize(PaintCommand paint) { return paint == Done ? Needed : paint; }

}  // namespace

DeferralStep react(DeferralState state, WindowEvent event) {
  DeferralStep step{state, WindowAction::None};
  switch (event) {
    case WindowEvent::Painted:
      step.state.paint = afterPaint(state.paint);
      // Tests the old state, because step.state.paint already reads Posted here.
      if (state.paint == Needed) step.actions = WindowAction::PostPaintCommand;
      break;
    case WindowEvent::CanvasResized:
      // A posted or waiting paint command covers the new size too.
      step.state.paint = afterResize(state.paint);
      break;
    case WindowEvent::PaintCommandArrived:
      if (state.paint != Posted) break;
      // WindowDeferral::on stores Done before its caller runs the command, so a resize during the
      // command can set Needed again.
      step.state.paint = Done;
      step.actions = WindowAction::RunPaintCommand;
      break;
    case WindowEvent::PaintCommandArrivedInRun:
      // Nothing is queued while Waiting; CommandEnded has to post the command again.
      if (state.paint == Posted) step.state.paint = Waiting;
      break;
    case WindowEvent::CloseAsked:
      // Drops a close still held back, so a later CommandEnded does not ask for another.
      step.state.closeAfterRun = false;
      step.actions = WindowAction::CloseNow;
      break;
    case WindowEvent::CloseAskedInRun:
      step.state.closeAfterRun = true;
      step.actions = WindowAction::StopRun;
      break;
    case WindowEvent::CommandEnded:
      if (state.paint == Waiting) {
        step.state.paint = Posted;
        step.actions = WindowAction::PostPaintCommand;
      }
      // Independent of the paint branch: with both pending, the actions are 1 | 16 = 17.
      if (state.closeAfterRun) {
        step.state.closeAfterRun = false;
        step.actions = step.actions | WindowAction::Close;
      }
      break;
  }
  return step;
}

}  // namespace zellnetz
