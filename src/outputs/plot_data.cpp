// Writing the held firings in the spike recording's rows and the rates per step.
#include "outputs/plot_data.h"

#include <vector>

#include "base/file_writer.h"
#include "outputs/csv_format.h"
#include "outputs/spike_recording.h"
#include "views/plot_values.h"

namespace zellnetz {

// Replays the held steps, oldest sequence number first, through a SpikeRecording, so quoting,
// encoding and positions match a live recording. An error return skips finish(), and so the rename
// into place.
FileStatus writePlotSpikes(const PlotHistory& history, const Net& net, const std::string& path) {
  auto recording = SpikeRecording::start(path);
  if (!recording) return recording.error();
  std::vector<std::uint32_t> fired;
  for (std::uint64_t seq = history.beginSeq(); seq < history.endSeq(); ++seq) {
    // Emptied for each step because forEach only appends; the vector keeps its memory between
    // steps.
    fired.clear();
    history.firings(seq).forEach([&](std::uint32_t cell) { fired.push_back(cell); });
    const auto step = static_cast<std::int32_t>(history.stepNumber(seq));
    if (auto error = recording->recordStep(net, step, fired)) return error;
  }
  return recording->finish();
}

FileStatus writePlotRates(const PlotHistory& history, int window, const std::string& path) {
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  std::string rows = "step,fired,percent,average";
  rows.append(kCsvLineEnd);
  // The range excludes endSeq(), so an empty history leaves just the header row for the final
  // write.
  for (std::uint64_t seq = history.beginSeq(); seq < history.endSeq(); ++seq) {
    appendCsvInteger(rows, history.stepNumber(seq));
    rows.push_back(',');
    appendCsvInteger(rows, history.firedCount(seq));
    rows.push_back(',');
    appendCsvNumber(rows, firingPercent(history, seq));
    rows.push_back(',');
    appendCsvNumber(rows, movingAverage(history, seq, window));
    rows.append(kCsvLineEnd);
    // Tested only after a complete row, so each block passes 65536 bytes and ends at a line end.
    if (rows.size() > (1 << 16)) {
      if (auto error = writer->write(rows)) return error;
      rows.clear();
    }
  }
  if (auto error = writer->write(rows)) return error;
  return writer->close();
}

std::string ratePathBeside(const std::string& spikesPath) {
  const std::string suffix = ".csv";
  // The name must be longer than the suffix and match its case: ".csv" becomes ".csv_rate.csv" and
  // "a.CSV" becomes "a.CSV_rate.csv".
  const bool hasSuffix =
      spikesPath.size() > suffix.size() &&
      spikesPath.compare(spikesPath.size() - suffix.size(), suffix.size(), suffix) == 0;
  const std::string stem =
      hasSuffix ? spikesPath.substr(0, spikesPath.size() - suffix.size()) : spikesPath;
  return stem + "_rate.csv";
}

}  // namespace zellnetz
