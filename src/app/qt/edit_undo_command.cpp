// Applying and reverting an edit from the undo stack.
#include "edit_undo_command.h"

#include <utility>
#include "qt_text.h"

namespace zellnetz {

// Replaces the shared net with the result of applying or reverting one edit. An undo raises the
// revision too instead of restoring the earlier number, and the callback runs last, when net and
// revision are both up to date.
EditUndoCommand::EditUndoCommand(EditedNet& edited, EditCommand command, Changed changed)
    : edited_(edited), command_(std::move(command)), changed_(std::move(changed)) {
  setText(qtText(command_.text));
}

void EditUndoCommand::redo() {
  edited_.net = applied(edited_.net, command_);
  ++edited_.revision;
  if (changed_) changed_();
}

void EditUndoCommand::undo() {
  edited_.net = reverted(edited_.net, command_);
  ++edited_.revision;
  if (changed_) changed_();
}

}  // namespace zellnetz
