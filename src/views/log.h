// The log: the file "logfile.txt" and where its records stand.
#pragma once

#include <string>

#include "base/file_error.h"
#include "views/log_file.h"
#include "views/trace_state.h"

namespace zellnetz {

// The log file and the state of its records in one place. Records are
// written while the log is on; a restart turns it off while the file stays
// open, until it is closed and opened again.
class Log {
 public:
  // Opens the file anew; records go to it from the next step on, under a
  // fresh header. Opening an open log changes nothing.
  [[nodiscard]] FileStatus open(const std::string& path = kLogFile);
  // Closes the file with everything written. A failed close keeps the file
  // open with its unwritten bytes, so it can be tried again.
  [[nodiscard]] FileStatus close();
  bool isOpen() const { return file_.isOpen(); }
  // No records until the log is opened again (a restart).
  void turnOff() { records_.logOn = false; }

  LogState& records() { return records_; }
  const LogState& records() const { return records_; }

 private:
  LogFile file_;
  LogState records_;
};

}  // namespace zellnetz
