// The entries of the context menu and what they do.
#include "context_menu.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>

#include "help_window.h"
#include "main_window.h"
#include "shell/status_text.h"
#include "window_settings.h"

namespace zellnetz {

namespace {

QString csvFilter() { return QStringLiteral("CSV-Dateien (*.csv)"); }

const ContextMenuEntry kEntries[] = {
    {"Immer im Vordergrund", &MainWindow::staysOnTop, &MainWindow::toggleStaysOnTop},
    {"Bild als PNG speichern\u2026", nullptr, &MainWindow::savePictureAs},
    {"Spikes aufzeichnen\u2026", &MainWindow::recordingSpikes, &MainWindow::toggleSpikeRecording},
    {"Potentiale aufzeichnen\u2026", &MainWindow::recordingPotentials,
     &MainWindow::togglePotentialRecording},
    {"Hilfe", nullptr, &MainWindow::showHelp},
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
  if (!window.editing()) return;
  QUndoStack& stack = window.netEditor().undoStack();
  menu.addSeparator();
  QAction* undo =
      menu.addAction(stack.canUndo() ? QStringLiteral("R\u00fcckg\u00e4ngig: ") + stack.undoText()
                                     : QStringLiteral("R\u00fcckg\u00e4ngig"));
  undo->setEnabled(stack.canUndo());
  QObject::connect(undo, &QAction::triggered, &stack, &QUndoStack::undo);
  QAction* redo =
      menu.addAction(stack.canRedo() ? QStringLiteral("Wiederholen: ") + stack.redoText()
                                     : QStringLiteral("Wiederholen"));
  redo->setEnabled(stack.canRedo());
  QObject::connect(redo, &QAction::triggered, &stack, &QUndoStack::redo);
}

}  // namespace

std::span<const ContextMenuEntry> contextMenuEntries() { return kEntries; }

static void addEntries(QMenu& menu, MainWindow& window, std::span<const ContextMenuEntry> entries) {
  for (const ContextMenuEntry& entry : entries) {
    QAction* action = menu.addAction(
        QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
    if (entry.isChecked != nullptr) {
      action->setCheckable(true);
      action->setChecked((window.*entry.isChecked)());
    }
    const auto handler = entry.action;
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, handler] { (window.*handler)(); });
  }
}

// The entry of the warnings list, while the last start-up has warnings.
static void addWarningsEntry(QMenu& menu, MainWindow& window) {
  const std::size_t count = window.program().loadWarnings().size();
  if (count == 0) return;
  menu.addSeparator();
  QAction* action = menu.addAction(QString::fromStdString(warningsText(count)) +
                                   QStringLiteral(" anzeigen\u2026"));
  QObject::connect(action, &QAction::triggered, &window, [&window] { window.showWarnings(); });
}

void fillContextMenu(QMenu& menu, MainWindow& window) {
  addEntries(menu, window, contextMenuEntries());
  addWarningsEntry(menu, window);
  menu.addSeparator();
  addEntries(menu, window, kEditModeEntry);
  if (window.netEditor().editedNet() == nullptr) return;
  addEntries(menu, window, kEditEntries);
  addUndoEntries(menu, window);
}

bool MainWindow::staysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Changing the hint hides the window; it comes back in the state it had.
void MainWindow::setStaysOnTop(bool onTop) {
  if (onTop == staysOnTop()) return;
  const Qt::WindowStates state = windowState();
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  setWindowState(state);
  if (wasVisible) show();
}

// The choice holds for the next start too.
void MainWindow::toggleStaysOnTop() {
  setStaysOnTop(!staysOnTop());
  rememberStaysOnTop(staysOnTop());
}

QString MainWindow::askSavePath(const QString& title, const QString& proposal,
                                const QString& filter) {
  QString path = saveDialogHook_ ? saveDialogHook_()
                                 : QFileDialog::getSaveFileName(this, title, proposal, filter);
  const QString suffix = QFileInfo(proposal).suffix();
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

void MainWindow::savePictureAs() {
  const QString path =
      askSavePath(QStringLiteral("Bild als PNG speichern"), QStringLiteral("bild.png"),
                  QStringLiteral("PNG-Bilder (*.png)"));
  if (path.isEmpty()) return;
  run([this, &path] { saveSeenPicture(QFile::encodeName(path).toStdString()); });
}

void MainWindow::toggleSpikeRecording() {
  if (program_.recordingSpikes()) {
    run([this] { program_.stopSpikeRecording(); });
    return;
  }
  const QString path =
      askSavePath(QStringLiteral("Spikes aufzeichnen"), QStringLiteral("spikes.csv"), csvFilter());
  if (path.isEmpty()) return;
  run([this, &path] { program_.recordSpikes(QFile::encodeName(path).toStdString()); });
}

void MainWindow::togglePotentialRecording() {
  if (program_.recordingPotentials()) {
    run([this] { program_.stopPotentialRecording(); });
    return;
  }
  const QString path = askSavePath(QStringLiteral("Potentiale aufzeichnen"),
                                   QStringLiteral("potentiale.csv"), csvFilter());
  if (path.isEmpty()) return;
  run([this, &path] { program_.recordPotentials(QFile::encodeName(path).toStdString()); });
}

void MainWindow::showHelp() {
  if (!help_) {
    help_ = new HelpWindow(edition_, font_, this);
    help_->setAttribute(Qt::WA_DeleteOnClose);
    if (staysOnTop()) help_->setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::showWarnings() {
  if (!warnings_) {
    warnings_ = new WarningsDialog(this);
    warnings_->setAttribute(Qt::WA_DeleteOnClose);
  }
  warnings_->showWarnings(program_.loadWarnings());
  warnings_->show();
  warnings_->raise();
  warnings_->activateWindow();
}

}  // namespace zellnetz
