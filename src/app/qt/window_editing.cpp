// The window's side of edit mode: its menu entries, and what commands do to unsaved edits.
#include <cstdio>

#include "edit/rescue_file.h"
#include "main_window.h"

namespace zellnetz {

namespace {

// The value panel's width at 96 dots per inch.
constexpr int kEditPanelWidth = 320;

}  // namespace

int MainWindow::editPanelWidth() const {
  if (editor_ == nullptr || !editor_->editing()) return 0;
  return scaleToScreen(kEditPanelWidth, 96, screenDpi_);
}

void MainWindow::layOutEditPanel() {
  const int strip = editPanelWidth();
  if (bar_) bar_->placeStatus(width() - strip);
  if (strip > 0) editor_->panel().setGeometry(width() - strip, 0, strip, height());
}

bool MainWindow::leaveEditingFor(void (Program::*handler)()) {
  if (handler != &Program::restart) {
    editor_->setEditing(false);
    return true;
  }
  // "Neustart" loads the file: unsaved edits are asked about, and the
  // editor begins again from what is loaded.
  if (!editor_->mayDiscardEdits()) return false;
  editor_->dropEdits();
  return true;
}

void MainWindow::toggleEditing() {
  if (program_.running() || !program_.started()) return;
  editor_->toggleEditing();
  refreshStatus();
  if (canvas_.revision() != shownRevision_) update();
}

void MainWindow::saveNet() {
  if (editor_->editedNet() != nullptr) editor_->save();
  refreshStatus();
}

void MainWindow::saveNetAs() {
  if (editor_->editedNet() != nullptr) editor_->saveAs();
  refreshStatus();
}

void MainWindow::startNewNet() {
  if (program_.running() || !program_.started() || !editor_->mayDiscardEdits()) return;
  editor_->newNet();
  refreshStatus();
}

// Edits that no file holds go beside the net file (or the file they were
// last saved to) instead of being asked about; the note on standard error
// names the file, or says why it could not be written. Either way the
// edits are then dropped, so the close that follows asks nothing.
void MainWindow::rescueUnsavedEdits() {
  if (!editor_->hasUnsavedEdits()) return;
  const std::string& netFile = rescuedNetFile(editor_->filePath(), program_.options().netFile);
  const std::optional<std::filesystem::path> file = rescueFilePath(netFile);
  const FileStatus error = file ? editor_->saveUnsavedEditsTo(file->string()) : std::nullopt;
  std::fputs(rescueNote(netFile, file, error).c_str(), stderr);
  editor_->dropEdits();
}

}  // namespace zellnetz
