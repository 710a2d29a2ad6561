// What the program needs from its window, and the names of the command texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_error.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

// The eleven command texts of the window, in the order of their places in
// the edition's layout; the window knows them as StaticText1 … StaticText11.
enum class CommandText {
  SingleStep,    // "Space=Einzelzyklen"
  Dump,          // "Zustandsausgabe"
  Print,         // "Druckausgabe"
  OpenLog,       // "Logfile öffnen"
  CloseLog,      // "Logfile schließen"
  LogBusy,       // "Logausgabe", over "Logfile öffnen" while the log is open
  PrintBusy,     // 23 hyphens over "Druckausgabe"
  DumpBusy,      // 28 hyphens over "Zustandsausgabe"
  Restart,       // "Neustart"
  RestartBusy,   // 14 hyphens over "Neustart"
  RunUntilStop,  // "Simulation bis Stop"
};
inline constexpr std::size_t kCommandTextCount = 11;

// The window's number of the text, 1 … 11.
constexpr int staticTextNumber(CommandText text) { return static_cast<int>(text) + 1; }

enum class Pointer { Default, HourGlass, HandPoint };

// What the shell's commands need from the window. The Qt window and the
// headless driver implement it; tests use a recording fake.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  virtual void setCaption(const std::string& caption) = 0;
  virtual void setTextVisible(CommandText text, bool visible) = 0;
  virtual void setTextPointer(CommandText text, Pointer pointer) = 0;
  virtual void setWindowPointer(Pointer pointer) = 0;
  // A file error ended a command: show its German text and the file name.
  virtual void reportFileError(const FileError& error) = 0;
  // Called after every step of a run until stop; the window shows the canvas
  // when enough time has passed since it last did.
  virtual void presentDuringRun() = 0;
  // The pause the user chose between two steps of a run until stop. The
  // window keeps answering Escape and closing while it waits.
  virtual void pauseDuringRun(int milliseconds) = 0;
  // "q": the program ends after the handler returns.
  virtual void quit() = 0;
  // A start-up with option "P" seeded the random generator with `seed`, so
  // that the run can be repeated with it.
  virtual void seedChosen(std::uint32_t /*seed*/) {}
  // The checks of a start-up found something to warn of (the warnings of
  // --check); the window counts them in its status text and lists them on
  // request, the headless driver prints them.
  virtual void loadWarned(const std::vector<CheckWarning>& /*warnings*/) {}
};

}  // namespace zellnetz
