// The row along the window's top edge: the eleven command texts and the status text.
#pragma once

#include <QFont>
#include <array>
#include <functional>

#include "base/edition.h"
#include "command_text_label.h"
#include "shell/command_table.h"
#include "status_label.h"

class QWidget;

namespace zellnetz {

class Program;

// Creates the labels as children of the window, at the edition's layout
// scaled to the screen, and wires each command text to its command. The
// status text begins a little right of the rightmost command text, takes the
// rest of the row and lies below the command texts.
class CommandBar {
 public:
  // A command text was pressed or clicked, as its design says.
  using CommandHandler = std::function<void(void (Program::*handler)())>;

  CommandBar(QWidget& window, const Edition& edition, int screenDpi,
             const CommandHandler& onCommand);

  CommandTextLabel& text(CommandText text) const;
  StatusLabel& status() const { return *status_; }
  // Fits the status text between the command texts and `right`.
  void placeStatus(int right);

 private:
  void createStatus(const QFont& textFont);
  void createTexts(const QFont& textFont, const CommandHandler& onCommand);

  QWidget& window_;
  const Edition& edition_;
  int screenDpi_;
  std::array<CommandTextLabel*, kCommandTextCount> texts_{};
  StatusLabel* status_ = nullptr;
  int textsRight_ = 0;
};

}  // namespace zellnetz
