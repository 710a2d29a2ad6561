// The key routing of the window: each bound key to the editor, the window or the program.
#include "window_keys.h"

#include "main_window.h"
#include "outputs/picture_export.h"

namespace zellnetz {

namespace {

// The answer to a key of the editor; false for other keys.
bool answerEditorKey(MainWindow& window, KeyAction action) {
  NetEditor& editor = window.netEditor();
  switch (action) {
    case KeyAction::ToggleEditing:
      window.toggleEditing();
      return true;
    case KeyAction::SaveNet:
      window.saveNet();
      return true;
    case KeyAction::SaveNetAs:
      window.saveNetAs();
      return true;
    case KeyAction::NewNet:
      window.startNewNet();
      return true;
    case KeyAction::UndoEdit:
      if (editor.editing()) editor.undo();
      return true;
    case KeyAction::RedoEdit:
      if (editor.editing()) editor.redo();
      return true;
    case KeyAction::CopyCells:
      editor.copySelection();
      return true;
    case KeyAction::PasteCells:
      editor.paste();
      return true;
    case KeyAction::RemoveSelection:
      editor.removeSelection();
      return true;
    case KeyAction::OpenValues:
      editor.openValues();
      return true;
    default:
      return false;
  }
}

}  // namespace

void answerKey(MainWindow& window, KeyAction action) {
  if (answerEditorKey(window, action)) return;
  NetEditor& editor = window.netEditor();
  Program& program = window.program();
  switch (action) {
    case KeyAction::SavePicture:
      window.run([&window] { window.saveSeenPicture(kPngFile); });
      return;
    case KeyAction::ShowHelp:
      window.showHelp();
      return;
    case KeyAction::StopRun:
      // A run's event gate answers it; outside a run there is nothing to
      // stop, and while editing it drops the selection.
      if (editor.editing()) editor.cancelGesture();
      return;
    case KeyAction::Quit:
      if (!editor.mayDiscardEdits()) return;
      // Asked once: the close that follows finds nothing unsaved.
      editor.dropEdits();
      window.run([&program] { program.keyAction(KeyAction::Quit); });
      return;
    case KeyAction::SingleStep:
    case KeyAction::RunUntilStop:
      // Steps run the edited net: edit mode ends first.
      editor.setEditing(false);
      window.run([&program, action] { program.keyAction(action); });
      return;
    case KeyAction::FindCell:
      window.findCell();
      return;
    case KeyAction::ShowPlot:
      window.showPlot();
      return;
    case KeyAction::PlotCell:
      window.plotCellAtPointer();
      return;
    default:
      window.run([&program, action] { program.keyAction(action); });
      return;
  }
}

}  // namespace zellnetz
