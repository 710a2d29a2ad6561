// The net view's scroll bars: thin bars along the window's right and bottom edges, shown while the
// net is larger than the view.
#pragma once

#include "command_runner.h"
#include "views/view_scroll.h"

class QScrollBar;
class QWidget;

namespace zellnetz {

class Program;

// Two scroll bars over the canvas's right and bottom edges (the canvas keeps
// its size). Each is shown only while some cell lies outside the view along
// its axis; moving one moves the view. They follow every zoom, move and
// find, since the window lets them follow after each command.
class ViewScrollBars {
 public:
  // The bars are children of `window`, which owns them.
  ViewScrollBars(Program& program, QWidget& window, CommandRunner run);

  // Shows, hides and sets the bars from the program's view; `allowed` false
  // (edit mode) hides both.
  void follow(bool allowed);
  QScrollBar& horizontal() const { return *horizontal_; }
  QScrollBar& vertical() const { return *vertical_; }

 private:
  void moved(ScrollDirection direction, int value);
  void place(const ViewScroll& scroll);

  Program& program_;
  QWidget& window_;
  CommandRunner run_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  bool allowed_ = true;
};

}  // namespace zellnetz
