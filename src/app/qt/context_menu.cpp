// The entries of the context menu and what they do.
#include "context_menu.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include "main_window.h"
#include "qt_text.h"
#include "shell/status_text.h"

namespace zellnetz {

namespace {

// Builds the context menu from tables that pair a German text with a member function of the window
// and, for check boxes, one that reads the state. fillContextMenu adds the tables in a fixed order
// and puts in the parts that depend on the window: warnings, given stimuli, an edited net. Check
// marks, enabled states and undo texts are read once while filling, so a menu that is kept does
// not follow later changes.
const ContextMenuEntry kEntries[] = {
    {"Immer im Vordergrund", &MainWindow::staysOnTop, &MainWindow::toggleStaysOnTop},
    {"Bild als PNG speichern\u2026", nullptr, &MainWindow::savePictureAs},
    {"Spikes aufzeichnen\u2026", &MainWindow::recordingSpikes, &MainWindow::toggleSpikeRecording},
    {"Potentiale aufzeichnen\u2026", &MainWindow::recordingPotentials,
     &MainWindow::togglePotentialRecording},
    {"Verlauf anzeigen", nullptr, &MainWindow::showPlot},
    {"Hilfe", nullptr, &MainWindow::showHelp},
};

// Once cells were stimulated by Shift+click: the run's stimuli into the input.
const ContextMenuEntry kStimuliEntry[] = {
    {"Reize in die Eingabe \u00fcbernehmen", nullptr, &MainWindow::takeStimuliIntoInput},
};

// Edit mode on and off, always there (as Ctrl+E).
const ContextMenuEntry kEditModeEntry[] = {
    {"Netz bearbeiten", &MainWindow::editing, &MainWindow::toggleEditing},
};

// The editor's entries, once the net has been edited.
const ContextMenuEntry kEditEntries[] = {
    {"Netz speichern", nullptr, &MainWindow::saveNet},
    {"Netz speichern unter\u2026", nullptr, &MainWindow::saveNetAs},
    {"Neues Netz", nullptr, &MainWindow::startNewNet},
};

// While editing, the menu names what undo and redo would do.
void addUndoEntries(QMenu& menu, MainWindow& window) {
  // A net that has been edited keeps its save entries after edit mode ends, but undo and redo are
  // offered only during it.
  if (!window.editing()) return;
  QUndoStack& stack = window.netEditor().undoStack();
  menu.addSeparator();
  QAction* undo =
      menu.addAction(stack.canUndo() ? QStringLiteral("R\u00fcckg\u00e4ngig: ") + stack.undoText()
                                     : QStringLiteral("R\u00fcckg\u00e4ngig"));
  undo->setEnabled(stack.canUndo());
  // Connected straight to the stack, which is also the receiver, so the connection ends with the
  // stack.
  QObject::connect(undo, &QAction::triggered, &stack, &QUndoStack::undo);
  QAction* redo =
      menu.addAction(stack.canRedo() ? QStringLiteral("Wiederholen: ") + stack.redoText()
                                     : QStringLiteral("Wiederholen"));
  redo->setEnabled(stack.canRedo());
  QObject::connect(redo, &QAction::triggered, &stack, &QUndoStack::redo);
}

}  // namespace

// Only the fixed entries; those that depend on the window's state are added in fillContextMenu.
std::span<const ContextMenuEntry> contextMenuEntries() { return kEntries; }

static void addEntries(QMenu& menu, MainWindow& window, std::span<const ContextMenuEntry> entries) {
  for (const ContextMenuEntry& entry : entries) {
    QAction* action = menu.addAction(qtText(entry.text));
    if (entry.isChecked != nullptr) {
      action->setCheckable(true);
      // Setting the mark emits toggled but not triggered, so filling the menu does not run the
      // entry's action.
      action->setChecked((window.*entry.isChecked)());
    }
    // The lambda holds its own copy of the member pointer and so does not refer to the loop's
    // entry when it runs later.
    const auto handler = entry.action;
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, handler] { (window.*handler)(); });
  }
}

// The entry of the warnings list, while there are warnings to show.
static void addWarningsEntry(QMenu& menu, MainWindow& window) {
  const std::size_t count = window.shownWarnings().size();
  if (count == 0) return;
  menu.addSeparator();
  QAction* action = menu.addAction(qtText(warningsText(count)) + QStringLiteral(" anzeigen\u2026"));
  QObject::connect(action, &QAction::triggered, &window, [&window] { window.showWarnings(); });
}

void fillContextMenu(QMenu& menu, MainWindow& window) {
  addEntries(menu, window, contextMenuEntries());
  addWarningsEntry(menu, window);
  if (!window.program().givenStimuli().empty()) addEntries(menu, window, kStimuliEntry);
  menu.addSeparator();
  addEntries(menu, window, kEditModeEntry);
  // Without an edited net there is nothing to save or undo, so the menu ends with the edit mode
  // entry.
  if (window.netEditor().editedNet() == nullptr) return;
  addEntries(menu, window, kEditEntries);
  addUndoEntries(menu, window);
}

}  // namespace zellnetz
