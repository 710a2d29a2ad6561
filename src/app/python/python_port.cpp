// Noting the program's file errors for the Python module.
#include "python_port.h"

#include <utility>

namespace zellnetz {

void PythonPort::reportFileError(const FileError& error) {
  // The first error is the cause; later ones (closing what it left open)
  // follow from it.
  if (!fileError_) fileError_ = error;
}

std::optional<FileError> PythonPort::takeFileError() {
  return std::exchange(fileError_, std::nullopt);
}

}  // namespace zellnetz
