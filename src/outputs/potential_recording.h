// The potential recording: every cell's potential after each step as a CSV row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_error.h"
#include "base/file_writer.h"
#include "net/net.h"

namespace zellnetz {

// Writes a header `step,<names in list order>` and after every step a row
// `step,<potentials in list order>`. The header is taken from the net of
// the first row (or of finish() when no step was recorded), so a recording
// started before a net could be loaded gets the columns of the net that
// runs. Written to a temporary beside `path` and renamed into place by
// finish(), like the spike recording.
class PotentialRecording {
 public:
  [[nodiscard]] static FileResult<PotentialRecording> start(const std::string& path);

  // Whether rows of `net` fit under the header: no header yet, or the same
  // names in the same order.
  bool fits(const Net& net) const;

  [[nodiscard]] FileStatus recordStep(const Net& net, std::int32_t step);
  // Writes the header if no row came, then what is buffered, and renames
  // the file into place.
  [[nodiscard]] FileStatus finish(const Net& net);

  const std::string& fileName() const { return writer_.fileName(); }

 private:
  explicit PotentialRecording(FileWriter writer) : writer_(std::move(writer)) {}
  [[nodiscard]] FileStatus writeHeader(const Net& net);

  FileWriter writer_;
  bool headerWritten_ = false;
  std::vector<std::string> names_;  // the header's names, to check a reloaded net
  std::string row_;                 // kept to reuse its memory
};

}  // namespace zellnetz
