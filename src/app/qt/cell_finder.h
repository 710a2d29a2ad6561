// Ctrl+F: a cell found by its name, the view centred on it and the cell marked for a moment.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "command_runner.h"

class QWidget;

namespace zellnetz {

class Net;
class Program;

class CellFinder {
 public:
  // The name that the dialog answers (empty: cancelled), for tests.
  using DialogHook = std::function<QString()>;

  // `window` parents the dialog and shows the mark.
  CellFinder(Program& program, QWidget& window, CommandRunner run);

  void setDialogHook(DialogHook hook) { dialogHook_ = std::move(hook); }
  // Asks for a cell name (completed from the net's names), centres the view
  // on that cell and marks it; a beep when there is no such cell.
  void find();
  // The window rectangle of the marked cell; empty when none.
  QRect mark() const { return mark_; }

 private:
  QString askName(const Net& net);

  Program& program_;
  QWidget& window_;
  CommandRunner run_;
  DialogHook dialogHook_;
  QRect mark_;
};

}  // namespace zellnetz
