// The headless driver's window port, which shows nothing and reports on standard error.
#pragma once

#include <functional>
#include <utility>

#include "shell/window_port.h"

namespace zellnetz {

// The headless driver's window: nothing to show, file errors go to standard
// error as the message box would show them.
class StderrPort final : public WindowPort {
 public:
  void setCaption(const std::string&) override {}
  void setTextVisible(CommandText, bool) override {}
  void setTextPointer(CommandText, Pointer) override {}
  void setWindowPointer(Pointer) override {}
  void reportFileError(const FileError& error) override;
  // Called after every step of a run until stop: the driver's chance to
  // stop the run.
  void presentDuringRun() override {
    if (duringRun_) duringRun_();
  }
  void setDuringRun(std::function<void()> duringRun) { duringRun_ = std::move(duringRun); }
  // No key of the driver chooses a pause.
  void pauseDuringRun(int) override {}
  // "q" never comes from the driver's commands; the run ends after them.
  void quit() override {}
  // Prints "Startwert: N", so that the run can be repeated with --seed=N.
  void seedChosen(std::uint32_t seed) override;
  // The warnings of a load, ten at most and a line that counts the rest.
  void loadWarned(const std::vector<CheckWarning>& warnings) override;
  // --quiet, and --check, which reports them itself.
  void setQuiet(bool quiet) { quiet_ = quiet; }

 private:
  std::function<void()> duringRun_;
  bool quiet_ = false;
};

}  // namespace zellnetz
