// Spike rows in firing order.
#include "outputs/spike_recording.h"

#include <utility>

#include "base/text_encoding.h"
#include "outputs/csv_format.h"

namespace zellnetz {

FileResult<SpikeRecording> SpikeRecording::start(const std::string& path) {
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  SpikeRecording recording(std::move(*writer));
  if (auto error = recording.writer_.write("step,position,cell\r\n")) return *error;
  return recording;
}

FileStatus SpikeRecording::recordStep(const Net& net, std::int32_t step,
                                      std::span<const std::uint32_t> fired) {
  // A step without firings leaves no row, so step numbers in the file may have gaps.
  if (fired.empty()) return std::nullopt;
  // The step field is formatted once and repeated: step 7 with indices 2 and 0 gives rows starting
  // "7,3," and "7,1,".
  std::string stepField;
  appendCsvInteger(stepField, step);
  stepField.push_back(',');
  rows_.clear();
  for (const std::uint32_t index : fired) {
    rows_.append(stepField);
    // Widened to 64 bits before adding 1, so the largest 32-bit index does not wrap to 0.
    appendCsvInteger(rows_, std::int64_t{index} + 1);
    rows_.push_back(',');
    // The recordings are UTF-8, as the tools that read CSV files expect.
    appendCsvText(rows_, utf8FromStored(net.cell(index).name));
    rows_.append(kCsvLineEnd);
  }
  return writer_.write(rows_);
}

}  // namespace zellnetz
