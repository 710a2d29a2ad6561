// The records of an input file as values, and the canonical input file they make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_error.h"
#include "net/input_record.h"

namespace zellnetz {

// An input file's records in file order, and whether an end marker "."
// follows them.
struct InputRecords {
  std::vector<InputRecord> records;
  bool endMarker = false;

  friend bool operator==(const InputRecords&, const InputRecords&) = default;
};

// The input of a net that is begun from nothing: a run stops at step 1000.
InputRecords newNetInput();

// One record per line ("NAME STEP"), the end marker on a line of its own
// (none without records), every line ended by CR LF: the reader takes
// exactly these records back.
std::string canonicalInputText(const InputRecords& input);

// Writes canonicalInputText to `path`, replacing the file only when whole.
[[nodiscard]] FileStatus writeInputFile(const InputRecords& input, const std::string& path);

}  // namespace zellnetz
