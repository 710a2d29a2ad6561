// Loading a net description file: the outcome and the missing cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "base/text_sink.h"
#include "net/load_observer.h"
#include "net/net.h"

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

// A cell line whose name is longer than the edition keeps: loading cuts it,
// and a later line that names the cell in full does not find it.
struct CutName {
  std::uint64_t lineNumber;
  std::string written;  // as written, cut to kMissingCellLineLength
  std::string kept;     // the name the cell has
  // Another cell already had the kept name (with another name written):
  // connections and stimuli go to one of the two. Its line, or 0 when that
  // cell's name was not cut.
  bool sharesName = false;
  std::uint64_t sharedWithLine = 0;
};

struct LoadOutcome {
  Net net;
  // Every cut name, in file order.
  std::vector<CutName> cutNames;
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
