// Reading an input file's records by letting the input reader apply them one step after another.
#include "shell/input_file_records.h"

#include <algorithm>

#include "engine/input_reader.h"

namespace zellnetz {

namespace {

// Collects each record the reader applies.
class RecordCollector : public InputObserver {
 public:
  explicit RecordCollector(std::vector<InputRecord>& records) : records_(records) {}
  void recordApplied(std::uint64_t /*nameLine*/, std::string_view name,
                     std::int32_t step) override {
    // A file without any record gives one without a name, which the steps
    // never apply.
    if (!name.empty()) records_.push_back({std::string(name), step});
  }

 private:
  std::vector<InputRecord>& records_;
};

std::size_t stimulusPlace(const std::vector<InputRecord>& records, std::int32_t step) {
  // Steps begin at 0: a record of an earlier step ends the input too.
  std::int32_t latest = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Before a record out of step order: the input ends there, and nothing
    // after it is ever applied.
    if (records[i].step > step || records[i].step < latest) return i;
    latest = records[i].step;
  }
  return records.size();
}

}  // namespace

FileResult<InputRecords> readInputFileRecords(const std::string& path, const Edition& edition) {
  InputRecords input;
  input.endMarker = true;
  RecordCollector collector(input.records);
  InputReader reader;
  if (FileStatus error = reader.openInput(path, edition)) return *error;
  reader.watch(&collector);
  // Asked for the step of its pending record, the reader applies that record
  // and the others of the same step and reads on; a record out of order is
  // asked for in turn, so every record the reader reaches is taken, in file
  // order. An empty net: nothing is stimulated.
  Net nothing;
  bool stopFlag = false;
  while (!reader.inputEnded()) {
    if (FileStatus error = reader.readInputRecords(nothing, reader.inputStep(), stopFlag))
      return *error;
  }
  reader.close();
  return input;
}

InputRecords withStimuli(InputRecords input, const std::vector<InputRecord>& stimuli) {
  std::vector<InputRecord>& records = input.records;
  for (const InputRecord& stimulus : stimuli) {
    const auto place =
        records.begin() + static_cast<std::ptrdiff_t>(stimulusPlace(records, stimulus.step));
    // The same record before that place is applied already: the stimuli of
    // a run taken in twice are not doubled.
    if (std::find(records.begin(), place, stimulus) == place) records.insert(place, stimulus);
  }
  return input;
}

}  // namespace zellnetz
