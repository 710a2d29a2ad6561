// Visibility of the command texts and the changes of a busy sequence.
#include "shell/command_look.h"

#include "shell/command_table.h"

namespace zellnetz {

// Keeps a visibility flag per command text, filled from the table without calling the port; later
// changes go through show, which sets flag and window together, so clickable can answer from the
// flags.
CommandLook::CommandLook(WindowPort& port) : port_(port) {
  for (const CommandTextRow& row : commandTexts()) {
    visible_[static_cast<std::size_t>(row.id)] = row.visibleAtStart;
  }
}

void CommandLook::show(CommandText text, bool visible) {
  visible_[static_cast<std::size_t>(text)] = visible;
  port_.setTextVisible(text, visible);
}

// Changes take effect in list order, so the last one for a text wins.
void CommandLook::apply(std::span<const LookChange> changes) {
  for (const LookChange& change : changes) {
    switch (change.kind) {
      case LookChange::Kind::Show:
        show(change.text, true);
        break;
      case LookChange::Kind::Hide:
        show(change.text, false);
        break;
      case LookChange::Kind::TextPointer:
        textPointer(change.text, change.pointer);
        break;
      case LookChange::Kind::WindowPointer:
        windowPointer(change.pointer);
        break;
    }
  }
}

// While DumpBusy is shown, Dump stays visible but cannot be clicked.
bool CommandLook::clickable(CommandText text) const {
  if (!visible(text)) return false;
  const std::optional<CommandText> marker = commandText(text).coveredBy;
  return !marker || !visible(*marker);
}

}  // namespace zellnetz
