// Potential rows, one per step, one column per cell.
#include "outputs/potential_recording.h"

#include <algorithm>
#include <utility>

#include "base/text_encoding.h"
#include "outputs/csv_format.h"

namespace zellnetz {

FileResult<PotentialRecording> PotentialRecording::start(const std::string& path) {
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  return PotentialRecording(std::move(*writer));
}

bool PotentialRecording::fits(const Net& net) const {
  if (!headerWritten_) return true;
  const auto cells = net.cells();
  // With both end iterators given, equal also compares the lengths, so a net with one cell more or
  // fewer does not fit even if the shared names agree.
  return std::equal(names_.begin(), names_.end(), cells.begin(), cells.end(),
                    [](const std::string& name, const Cell& cell) { return name == cell.name; });
}

FileStatus PotentialRecording::writeHeader(const Net& net) {
  names_.clear();
  row_ = "step";
  for (const Cell& cell : net.cells()) {
    // Kept in the stored form, because fits() compares with cell.name directly; only the header
    // field is converted to UTF-8.
    names_.push_back(cell.name);
    row_.push_back(',');
    appendCsvText(row_, utf8FromStored(cell.name));
  }
  row_.append(kCsvLineEnd);
  headerWritten_ = true;
  return writer_.write(row_);
}

// The row is not checked against the header's names, so ask fits() first when the net may have
// changed.
FileStatus PotentialRecording::recordStep(const Net& net, std::int32_t step) {
  if (!headerWritten_) {
    if (auto error = writeHeader(net)) return error;
  }
  // After a first call row_ still holds the header, which would otherwise be written again.
  row_.clear();
  appendCsvInteger(row_, step);
  for (const Cell& cell : net.cells()) {
    row_.push_back(',');
    appendCsvNumber(row_, cell.potential);
  }
  row_.append(kCsvLineEnd);
  return writer_.write(row_);
}

FileStatus PotentialRecording::finish(const Net& net) {
  if (!headerWritten_) {
    if (auto error = writeHeader(net)) {
      writer_.abandon();
      return error;
    }
  }
  return writer_.close();
}

}  // namespace zellnetz
