// The window's dialogs: save paths, recordings, help, warnings, staying on top.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "help_window.h"
#include "main_window.h"
#include "warnings_dialog.h"
#include "window_settings.h"

namespace zellnetz {

namespace {

// The save commands get a path from askSavePath() and hand it, in the file system's encoding, to a
// command started through run(); an empty path ends them without a change. The two recording
// toggles first ask the program whether a recording is on, and if so stop it without a dialog.
// Help and warnings windows are built when their pointer is null, delete themselves on closing,
// and are otherwise brought to the front again.
QString csvFilter() { return QStringLiteral("CSV-Dateien (*.csv)"); }

}  // namespace

bool MainWindow::staysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Changing the hint hides the window; it comes back in the state it had.
void MainWindow::setStaysOnTop(bool onTop) {
  // Setting the flag hides the window even when its value stays the same, so an unchanged choice
  // ends here.
  if (onTop == staysOnTop()) return;
  const Qt::WindowStates state = windowState();
  // Read before the flag changes, because afterwards the window is hidden; a window that was not
  // yet shown stays unshown.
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
  // A typed name without a suffix gets the proposal's: with "spikes.csv" proposed, "lauf" becomes
  // "lauf.csv" while "lauf.txt" stays. An empty path stays empty, since callers take it as
  // cancelled.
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
  // Filled at every call, so a dialog that is already open shows the current warnings too.
  warnings_->showWarnings(shownWarnings());
  warnings_->show();
  warnings_->raise();
  warnings_->activateWindow();
}

}  // namespace zellnetz
