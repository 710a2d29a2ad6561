// Writing input records as a canonical input file.
#include "edit/input_records.h"

#include "base/file_writer.h"
#include "base/text_encoding.h"

namespace zellnetz {

namespace {

constexpr std::int32_t kNewNetStopStep = 1000;

}  // namespace

InputRecords newNetInput() { return {{{"***", kNewNetStopStep}}, true}; }

std::string canonicalInputText(const InputRecords& input) {
  std::string text;
  for (const InputRecord& record : input.records) {
    // Read back, the line gives the stored name again.
    text += fileTextOfStored(record.name);
    text += ' ';
    text += std::to_string(record.step);
    text += "\r\n";
  }
  // Without records the file stays empty: a lone "." would be read as a
  // record.
  if (input.endMarker && !input.records.empty()) text += ".\r\n";
  return text;
}

FileStatus writeInputFile(const InputRecords& input, const std::string& path) {
  auto file = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!file) return file.error();
  if (FileStatus error = file->write(canonicalInputText(input))) return error;
  return file->close();
}

}  // namespace zellnetz
