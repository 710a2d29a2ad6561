// The Python module's window: no window at all, but a note of what the program reported.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "shell/window_port.h"

namespace zellnetz {

// Keeps the first file error a command met (the session raises it once the
// command returns) and calls `afterRunStep` after every step of a run until
// stop, where the session records the step and looks for Ctrl-C.
class PythonPort final : public WindowPort {
 public:
  void setCaption(const std::string&) override {}
  void setTextVisible(CommandText, bool) override {}
  void setTextPointer(CommandText, Pointer) override {}
  void setWindowPointer(Pointer) override {}
  void reportFileError(const FileError& error) override;
  void presentDuringRun() override;
  // The pause keys never reach the module; runs do not pause.
  void pauseDuringRun(int) override {}
  void quit() override {}
  void seedChosen(std::uint32_t seed) override { chosenSeed_ = seed; }

  void setAfterRunStep(std::function<void()> hook) { afterRunStep_ = std::move(hook); }

  // The first file error since the last call, and forgets it.
  std::optional<FileError> takeFileError();
  // The seed the last start-up with option "P" chose.
  std::optional<std::uint32_t> chosenSeed() const { return chosenSeed_; }

 private:
  std::optional<FileError> fileError_;
  std::optional<std::uint32_t> chosenSeed_;
  std::function<void()> afterRunStep_;
};

}  // namespace zellnetz
