// The entries of the context menu.
#include "context_menu.h"

#include <QAction>
#include <QMenu>

#include "main_window.h"

namespace zellnetz {

namespace {

const ContextMenuEntry kEntries[] = {
    {"Immer im Vordergrund", &MainWindow::staysOnTop, &MainWindow::setStaysOnTop},
    {"Bild als PNG speichern\u2026", nullptr, &MainWindow::savePictureAs},
    {"Spikes aufzeichnen\u2026", &MainWindow::recordingSpikes, &MainWindow::toggleSpikeRecording},
    {"Potentiale aufzeichnen\u2026", &MainWindow::recordingPotentials,
     &MainWindow::togglePotentialRecording},
    {"Hilfe", nullptr, &MainWindow::showHelp},
};

}  // namespace

std::span<const ContextMenuEntry> contextMenuEntries() { return kEntries; }

void fillContextMenu(QMenu& menu, MainWindow& window) {
  for (const ContextMenuEntry& entry : contextMenuEntries()) {
    QAction* action = menu.addAction(
        QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
    if (entry.isChecked != nullptr) {
      action->setCheckable(true);
      action->setChecked((window.*entry.isChecked)());
    }
    const auto handler = entry.action;
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, handler](bool checked) { (window.*handler)(checked); });
  }
}

}  // namespace zellnetz
