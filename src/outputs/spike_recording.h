// The spike recording: every firing of every cell as a CSV row.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/file_error.h"
#include "base/file_writer.h"
#include "net/net.h"

namespace zellnetz {

// Writes `step,position,cell` rows: the step number, the cell's 1-based
// place in list order and its name, in the order the cells fired. The file
// is written to a temporary beside `path` and renamed into place by
// finish(), so a recording that fails or is never finished leaves nothing
// under `path` and an earlier file there untouched.
class SpikeRecording {
 public:
  // Creates the temporary file; the header row goes first.
  [[nodiscard]] static FileResult<SpikeRecording> start(const std::string& path);

  // One row for each cell in `fired` (list indices, in walk order).
  [[nodiscard]] FileStatus recordStep(const Net& net, std::int32_t step,
                                      std::span<const std::uint32_t> fired);
  // Writes what is buffered and renames the file into place.
  [[nodiscard]] FileStatus finish() { return writer_.close(); }

  const std::string& fileName() const { return writer_.fileName(); }

 private:
  explicit SpikeRecording(FileWriter writer) : writer_(std::move(writer)) {}

  FileWriter writer_;
  std::string rows_;  // the rows of one step, kept to reuse its memory
};

}  // namespace zellnetz
