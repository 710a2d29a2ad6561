// The Python module's window: no window at all, but a note of what the program reported.
#pragma once

#include <optional>

#include "shell/headless_port.h"

namespace zellnetz {

// Keeps the first file error a command met (the session raises it once the
// command returns); the seed a start-up chose is the program's clockSeed,
// its warnings the program's loadWarnings. The session's hook after every step of a run until stop
// records the step and looks for Ctrl-C. Runs do not pause: the pause keys
// never reach the module.
class PythonPort final : public HeadlessPort {
 public:
  void reportFileError(const FileError& error) override;

  // The first file error since the last call, and forgets it.
  std::optional<FileError> takeFileError();

 private:
  std::optional<FileError> fileError_;
};

}  // namespace zellnetz
