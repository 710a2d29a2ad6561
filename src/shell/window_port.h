#pragma once

#include <string>

#include "net/file_error.h"

namespace zellnetz {

// The eleven command texts of the window, numbered as the window lays them
// out (StaticText1 … StaticText11).
enum class CommandText {
  SingleStep = 1,    // "Space=Einzelzyklen"
  Dump = 2,          // "Zustandsausgabe"
  Print = 3,         // "Druckausgabe"
  OpenLog = 4,       // "Logfile öffnen"
  CloseLog = 5,      // "Logfile schließen"
  LogBusy = 6,       // "Logausgabe", over "Logfile öffnen" while the log is open
  PrintBusy = 7,     // 23 hyphens over "Druckausgabe"
  DumpBusy = 8,      // 28 hyphens over "Zustandsausgabe"
  Restart = 9,       // "Neustart"
  RestartBusy = 10,  // 14 hyphens over "Neustart"
  RunUntilStop = 11  // "Simulation bis Stop"
};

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
  // "q": the program ends after the handler returns.
  virtual void quit() = 0;
};

}  // namespace zellnetz
