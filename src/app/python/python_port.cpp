// Noting the program's file errors and passing on the steps of a run.
#include "python_port.h"

#include <utility>

namespace zellnetz {

void PythonPort::reportFileError(const FileError& error) {
  // The first error is the cause; later ones (closing what it left open)
  // follow from it.
  if (!fileError_) fileError_ = error;
}

void PythonPort::presentDuringRun() {
  if (afterRunStep_) afterRunStep_();
}

std::optional<FileError> PythonPort::takeFileError() {
  return std::exchange(fileError_, std::nullopt);
}

}  // namespace zellnetz
