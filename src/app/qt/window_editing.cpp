// The window's side of edit mode: its menu entries, and what commands do to unsaved edits.
#include "main_window.h"

namespace zellnetz {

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

bool MainWindow::saveUnsavedEdits(const std::string& path) {
  return editor_->saveUnsavedEditsTo(path);
}

}  // namespace zellnetz
