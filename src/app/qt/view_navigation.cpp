// Pan drags, wheel zoom and scroll, and a click's redraw, turned into the program's view commands.
#include "view_navigation.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <utility>

#include "shell/program.h"

namespace zellnetz {

// Turns mouse and wheel events into view commands, which go out through run_. Press, move and
// release feed the shared gestures_, whose answer decides whether a command follows; the wheel
// does without it. A press has to come before its moves, since it sets the point they are measured
// from.
ViewNavigation::ViewNavigation(Program& program, CommandRunner run)
    : program_(program), run_(std::move(run)) {}

namespace {

PointerButton buttonOf(const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) return PointerButton::Left;
  if (event.button() == Qt::MiddleButton) return PointerButton::Middle;
  return PointerButton::Other;
}

}  // namespace

void ViewNavigation::pressed(const QMouseEvent& event) {
  PointerEvent pointer;
  pointer.action = PointerAction::Press;
  pointer.button = buttonOf(event);
  pointer.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  gestures_.on(pointer);
  const Gesture gesture = gestures_.state().gesture;
  if (gesture == Gesture::Pan || gesture == Gesture::ClickOrPan)
    lastPanPoint_ = event.position().toPoint();
}

void ViewNavigation::moved(const QMouseEvent& event) {
  const QPoint point = event.position().toPoint();
  const QPoint moved = point - lastPanPoint_;
  if (moved.isNull()) return;
  PointerEvent pointer;
  pointer.action = PointerAction::Move;
  pointer.viewMoves = !program_.running();
  if (gestures_.on(pointer) != GestureIntent::PanView) return;
  // The point advances only when the view pans, so movement that did not pan yet is kept for the
  // first step that does: pressed at x = 100, refused at 102 and accepted at 105, the view pans by
  // 5.
  lastPanPoint_ = point;
  run_([this, moved] { program_.panBy(moved.x(), moved.y()); });
}

void ViewNavigation::released(const QMouseEvent& event, bool overWindow) {
  PointerEvent pointer;
  pointer.action = PointerAction::Release;
  pointer.button = buttonOf(event);
  pointer.overWindow = overWindow;
  if (gestures_.on(pointer) == GestureIntent::RedrawView) run_([this] { program_.redrawView(); });
}

void ViewNavigation::forgetPress() { gestures_.reset(); }

// Three positions a notch in the table and the graph.
void ViewNavigation::wheelTurned(const QWheelEvent& event) {
  // A notch is 120 units and the integer division drops parts of one: 240 gives 2, 60 gives 0 and
  // ends here.
  const int notches = event.angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (notches == 0 || program_.running()) return;
  const QPointF at = event.position();
  if (program_.zoomable()) {
    run_([this, notches, at] { program_.zoomSteps(notches, at.x(), at.y()); });
  } else {
    constexpr int kPositionsPerNotch = 3;
    // The sign turns round, so one notch away from the user passes -3.
    run_([this, notches] { program_.scrollTrace(-notches * kPositionsPerNotch); });
  }
}

}  // namespace zellnetz
