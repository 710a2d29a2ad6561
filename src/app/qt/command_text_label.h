// One command text of the window as a Qt label that takes every click over it.
#pragma once

#include <QLabel>

#include "command_text_design.h"
#include "shell/command_table.h"

namespace zellnetz {

// One command text on the window's top edge: a filled box with its caption.
// It takes every mouse event over it, so a click on a command text never
// reaches the window below.
class CommandTextLabel : public QLabel {
  Q_OBJECT

 public:
  CommandTextLabel(const CommandTextRow& design, QWidget* parent);

  CommandText id() const { return id_; }

 signals:
  // Any mouse button went down (a double click counts as a second press).
  void pressed();
  // The left button went down and came up again over the text.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CommandText id_;
  bool leftDown_ = false;
};

}  // namespace zellnetz
