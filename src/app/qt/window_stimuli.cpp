// Stimulating a cell with Shift+click outside edit mode, and what its tooltip says about it.
#include "main_window.h"
#include "shell/input_file_records.h"

namespace zellnetz {

// A click becomes a stimulus in the program, recorded by the cell's name; takeStimuliIntoInput()
// later merges the given stimuli with the input file's records in memory, and saveUnsavedInput()
// writes them out.
bool MainWindow::stimulateCellAt(int x, int y) {
  if (editor_->editing() || program_.running()) return false;
  const auto cell = program_.cellAt(x, y);
  if (!cell) return false;
  program_.stimulate(program_.simulation().net.cell(*cell).name);
  refreshStatus();
  return true;
}

std::string MainWindow::stimulusNote(std::size_t cell) const {
  const std::string& name = program_.simulation().net.cell(cell).name;
  const std::string next = std::to_string(program_.simulation().timeStep);
  if (program_.stimulusWaiting(name)) return "Wird im Takt " + next + " gereizt";
  return "Umschalt+Klick reizt sie im Takt " + next;
}

void MainWindow::takeStimuliIntoInput() {
  if (program_.running() || program_.givenStimuli().empty()) return;
  auto input = readInputFileRecords(program_.options().inputFile, edition_);
  if (!input) {
    port_.reportFileError(input.error());
    return;
  }
  // Built afresh from the file and the given stimuli, so a repeated call replaces the earlier
  // unsaved records instead of adding to them.
  unsavedInput_ = withStimuli(std::move(*input), program_.givenStimuli());
  refreshStatus();
}

bool MainWindow::saveUnsavedInput() {
  if (!unsavedInput_) return true;
  // A filled status means failure: the records then stay in unsavedInput_, so saving can be tried
  // again.
  if (const FileStatus error = writeInputFile(*unsavedInput_, program_.options().inputFile)) {
    port_.reportFileError(*error);
    return false;
  }
  unsavedInput_.reset();
  return true;
}

}  // namespace zellnetz
