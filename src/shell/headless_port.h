// The window port of a front end without a window: nothing shown, a hook after each run step.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "shell/window_port.h"

namespace zellnetz {

// Captions, command texts and pointers have nowhere to show; no key chooses
// a pause and "q" never arrives. What the front end does with file errors
// and seeds is its own; after every step of a run until stop it gets the
// hook, its chance to record the step or stop the run.
class HeadlessPort : public WindowPort {
 public:
  void setCaption(const std::string&) override {}
  void setTextVisible(CommandText, bool) override {}
  void setTextPointer(CommandText, Pointer) override {}
  void setWindowPointer(Pointer) override {}
  void presentDuringRun() override {
    if (afterRunStep_) afterRunStep_();
  }
  void pauseDuringRun(int) override {}
  void quit() override {}

  void setAfterRunStep(std::function<void()> hook) { afterRunStep_ = std::move(hook); }

 private:
  std::function<void()> afterRunStep_;
};

}  // namespace zellnetz
