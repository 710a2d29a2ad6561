// The window's side of edit mode: its menu entries, and what commands do to unsaved edits.
#include <cstdio>
#include <filesystem>

#include "edit/input_records.h"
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

bool MainWindow::mayEdit() const {
  if (program_.running()) return false;
  return program_.started() || editor_->editing() || editor_->editedNet() != nullptr ||
         program_.netFileMissing();
}

void MainWindow::toggleEditing() {
  if (!mayEdit()) return;
  // Without a net to begin from, edit mode begins a new one for the file
  // that is missing.
  if (!program_.started() && editor_->editedNet() == nullptr) return startNewNet();
  editor_->toggleEditing();
  refreshStatus();
  if (canvas_.revision() != shownRevision_) update();
}

void MainWindow::saveNet() {
  if (editor_->editedNet() != nullptr && editor_->save()) createMissingInputFile();
  saveUnsavedInput();
  refreshStatus();
}

// A net saved for the first time gets an input file to run with, unless
// one is there: beside the net when none was named.
void MainWindow::createMissingInputFile() {
  std::string input = program_.options().inputFile;
  if (input.empty()) {
    std::filesystem::path beside(editor_->filePath());
    beside.replace_filename(beside.stem().string() + "_eingabe.txt");
    input = beside.string();
    program_.useInputFile(input);
  }
  std::error_code ignored;
  if (std::filesystem::exists(input, ignored)) return;
  if (const FileStatus error = writeInputFile(newNetInput(), input)) port_.reportFileError(*error);
}

void MainWindow::saveNetAs() {
  if (editor_->editedNet() != nullptr) editor_->saveAs();
  refreshStatus();
}

void MainWindow::startNewNet() {
  if (!mayEdit() || !editor_->mayDiscardEdits()) return;
  // The net file named on the command line that is not there yet is the
  // one the new net is saved to.
  editor_->newNet(program_.netFileMissing() ? program_.options().netFile : std::string());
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
