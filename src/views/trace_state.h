// The row and column state of the trace views between steps.
#pragma once

#include <cstdint>

#include "base/text_sink.h"

namespace zellnetz {

// Row and column state of the trace views, kept between steps.
struct TraceState {
  std::int32_t traceRow = 0;
  std::int32_t traceCol = 1;
  std::int32_t headerCol = 0;
  std::int32_t headerRowsLeft = 0;
  std::int32_t cellIndex = 0;
};

// State of the log records. `sink` is the open log file (or a test's
// buffer); records are written only while `logOn` is set.
struct LogState {
  bool logOn = false;
  std::int32_t logRowCount = 0;
  TextSink* sink = nullptr;

  bool writing() const { return logOn && sink != nullptr; }
};

}  // namespace zellnetz
