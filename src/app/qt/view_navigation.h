// Moving the view with the pointer outside edit mode: pan drags, the wheel, a click's redraw.
#pragma once

#include <QPoint>

#include "command_runner.h"
#include "shell/pointer_gesture.h"

class QMouseEvent;
class QWheelEvent;

namespace zellnetz {

class Program;

// A drag with the middle button, or the left with Ctrl, pans the net or
// matrix view; the wheel zooms it around the pointer (in the table and the
// graph it moves the first cell shown); a left click without a drag draws
// the view again. Nothing moves during a run.
class ViewNavigation {
 public:
  ViewNavigation(Program& program, CommandRunner run);

  void pressed(const QMouseEvent& event);
  void moved(const QMouseEvent& event);
  // `overWindow`: the button came up over the window's area.
  void released(const QMouseEvent& event, bool overWindow);
  void wheelTurned(const QWheelEvent& event);
  // Forgets a press whose release goes elsewhere (to the editor, once edit
  // mode began or ended while a button was held).
  void forgetPress();

 private:
  Program& program_;
  CommandRunner run_;
  PointerGestures gestures_;
  QPoint lastPanPoint_;
};

}  // namespace zellnetz
