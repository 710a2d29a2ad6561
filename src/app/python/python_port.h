// The Python module's window: no window at all, but a note of what the program reported.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/headless_port.h"

namespace zellnetz {

// Keeps the first file error a command met (the session raises it once the
// command returns); the session's hook after every step of a run until stop
// records the step and looks for Ctrl-C. Runs do not pause: the pause keys
// never reach the module.
class PythonPort final : public HeadlessPort {
 public:
  void reportFileError(const FileError& error) override;
  void seedChosen(std::uint32_t seed) override { chosenSeed_ = seed; }

  // The first file error since the last call, and forgets it.
  std::optional<FileError> takeFileError();
  // The seed the last start-up with option "P" chose.
  std::optional<std::uint32_t> chosenSeed() const { return chosenSeed_; }

 private:
  std::optional<FileError> fileError_;
  std::optional<std::uint32_t> chosenSeed_;
};

}  // namespace zellnetz
