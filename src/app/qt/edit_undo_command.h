// An edit of the net on the undo stack.
#pragma once

#include <QUndoCommand>
#include <functional>

#include "edit/edit_command.h"

namespace zellnetz {

// The net being edited, and how often it changed.
struct EditedNet {
  Net net;
  std::uint64_t revision = 0;
};

// Applies its edit on redo (also when pushed) and reverts it on undo; the
// stack's text is the edit's.
class EditUndoCommand : public QUndoCommand {
 public:
  using Changed = std::function<void()>;

  EditUndoCommand(EditedNet& edited, EditCommand command, Changed changed);

  void redo() override;
  void undo() override;

 private:
  EditedNet& edited_;
  EditCommand command_;
  Changed changed_;
};

}  // namespace zellnetz
