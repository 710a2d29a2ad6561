// Pan drags, wheel zoom and scroll, and a click's redraw, turned into the program's view commands.
#include "view_navigation.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <utility>

#include "shell/program.h"

namespace zellnetz {

ViewNavigation::ViewNavigation(Program& program, CommandRunner run)
    : program_(program), run_(std::move(run)) {}

void ViewNavigation::pressed(const QMouseEvent& event) {
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  if (event.button() == Qt::MiddleButton || (event.button() == Qt::LeftButton && ctrl)) {
    panning_ = true;
    pannedSincePress_ = false;
    lastPanPoint_ = event.position().toPoint();
  }
  if (event.button() == Qt::LeftButton) leftDown_ = true;
}

void ViewNavigation::moved(const QMouseEvent& event) {
  if (!panning_ || program_.running()) return;
  const QPoint point = event.position().toPoint();
  const QPoint moved = point - lastPanPoint_;
  if (moved.isNull()) return;
  lastPanPoint_ = point;
  pannedSincePress_ = true;
  run_([this, moved] { program_.panBy(moved.x(), moved.y()); });
}

void ViewNavigation::released(const QMouseEvent& event, bool overWindow) {
  const bool dragged = std::exchange(pannedSincePress_, false);
  if (event.button() == Qt::MiddleButton || event.button() == Qt::LeftButton) panning_ = false;
  if (event.button() != Qt::LeftButton) return;
  const bool wasDown = std::exchange(leftDown_, false);
  // A drag moved the view; only a click without one redraws it.
  if (wasDown && !dragged && overWindow) run_([this] { program_.redrawView(); });
}

void ViewNavigation::forgetPress() {
  panning_ = false;
  pannedSincePress_ = false;
  leftDown_ = false;
}

// Three positions a notch in the table and the graph.
void ViewNavigation::wheelTurned(const QWheelEvent& event) {
  const int notches = event.angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (notches == 0 || program_.running()) return;
  const QPointF at = event.position();
  if (program_.zoomable()) {
    run_([this, notches, at] { program_.zoomSteps(notches, at.x(), at.y()); });
  } else {
    constexpr int kPositionsPerNotch = 3;
    run_([this, notches] { program_.scrollTrace(-notches * kPositionsPerNotch); });
  }
}

}  // namespace zellnetz
