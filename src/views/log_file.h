// The log file "logfile.txt" and its open and closed states.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/file_error.h"
#include "base/file_writer.h"
#include "base/text_sink.h"

namespace zellnetz {

inline constexpr const char* kLogFile = "logfile.txt";

// The log file "logfile.txt": a buffered stream created anew on open. A
// close that fails keeps the file open with its unwritten bytes, so it can
// be tried again. Opening an open log changes nothing.
class LogFile {
 public:
  [[nodiscard]] FileStatus open(const std::string& path = kLogFile);
  [[nodiscard]] FileStatus close();
  bool isOpen() const { return writer_.has_value(); }
  // Where the log records go while the file is open.
  TextSink* sink() { return sink_.get(); }

 private:
  std::optional<FileWriter> writer_;
  std::unique_ptr<FileSink> sink_;
};

}  // namespace zellnetz
