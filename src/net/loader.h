// Loading a net description file: the outcome and the missing cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/edition.h"
#include "net/file_error.h"
#include "net/load_observer.h"
#include "net/net.h"
#include "net/options.h"
#include "net/text_sink.h"

namespace zellnetz {

// A connection line that named a cell the net does not have.
struct MissingCell {
  std::string name;          // the target word as written, cut like the line
  std::uint64_t lineNumber;  // 1-based, counting lines as the reader ends them
  std::string line;          // the line as read, cut to kMissingCellLineLength
};

// Longest part of a line that a MissingCell keeps; the protocol file gets
// the whole line.
inline constexpr std::size_t kMissingCellLineLength = 250;

struct LoadOutcome {
  Net net;
  // A connection named a cell that does not exist (protocol lines written).
  bool netError = false;
  // Every such connection, in file order.
  std::vector<MissingCell> missingCells;
  // An input/output error ended loading; `net` holds what was built so far.
  FileStatus error;
};

// Reads the net description file options.netFile in its two passes, applies
// the defaults and reports connections to missing cells into `protocol`.
// An `observer` is told where each thing came from.
[[nodiscard]] LoadOutcome loadNet(const Options& options, const Edition& edition,
                                  TextSink& protocol, LoadObserver* observer = nullptr);

}  // namespace zellnetz
