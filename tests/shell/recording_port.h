// A window port that writes down every call, for the shell's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/window_port.h"

namespace zellnetz::testing {

// A window that writes down what the shell asks of it, one line per call,
// so tests can compare the order of effects.
class RecordingPort final : public WindowPort {
 public:
  void setCaption(const std::string& caption) override { log("caption " + caption); }
  void setTextVisible(CommandText text, bool visible) override {
    log((visible ? "show " : "hide ") + std::to_string(staticTextNumber(text)));
  }
  void setTextPointer(CommandText text, Pointer pointer) override {
    log("pointer " + std::to_string(staticTextNumber(text)) + " " + name(pointer));
  }
  void setWindowPointer(Pointer pointer) override { log("window " + name(pointer)); }
  void reportFileError(const FileError& error) override {
    errors.push_back(error);
    log("error " + error.text() + " " + error.fileName);
  }
  void presentDuringRun() override { log("present"); }
  void pauseDuringRun(int milliseconds) override { log("pause " + std::to_string(milliseconds)); }
  void quit() override { log("quit"); }
  // Kept apart from the events, which the other tests compare whole.
  void seedChosen(std::uint32_t seed) override { seeds.push_back(seed); }

  void clear() {
    events.clear();
    errors.clear();
  }
  // The events without the presentations of a run.
  std::vector<std::string> withoutPresents() const;

  std::vector<std::string> events;
  std::vector<FileError> errors;
  std::vector<std::uint32_t> seeds;

 private:
  static std::string name(Pointer pointer) {
    switch (pointer) {
      case Pointer::Default:
        return "default";
      case Pointer::HourGlass:
        return "hourglass";
      case Pointer::HandPoint:
        return "hand";
    }
    return "?";
  }
  void log(std::string event) { events.push_back(std::move(event)); }
};

inline std::vector<std::string> RecordingPort::withoutPresents() const {
  std::vector<std::string> kept;
  for (const std::string& event : events) {
    if (event != "present") kept.push_back(event);
  }
  return kept;
}

}  // namespace zellnetz::testing
