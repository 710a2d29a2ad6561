// The spike and potential recordings that the program keeps while they run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/file_error.h"
#include "net/net.h"
#include "outputs/potential_recording.h"
#include "outputs/spike_recording.h"

namespace zellnetz {

// What became of each recording in one call; a recording that failed has
// been dropped (its temporary file removed).
struct RecordingErrors {
  FileStatus spikes;
  FileStatus potentials;
};

// Each recording runs from its start until it is stopped; a write error
// ends it without leaving a file.
class Recordings {
 public:
  // A recording of the same kind that runs is finished first.
  [[nodiscard]] RecordingErrors startSpikes(const std::string& path);
  [[nodiscard]] RecordingErrors startPotentials(const std::string& path, const Net& net);

  // After a completed step: the cells that fired in it, the potentials.
  [[nodiscard]] RecordingErrors recordStep(const Net& net, std::int32_t step,
                                           std::span<const std::uint32_t> fired);

  // A net was loaded anew. A potential recording whose columns no longer
  // match the cells ends here, whole, with the rows it has.
  [[nodiscard]] RecordingErrors netLoaded(const Net& net);

  [[nodiscard]] FileStatus stopSpikes();
  [[nodiscard]] FileStatus stopPotentials(const Net& net);
  [[nodiscard]] RecordingErrors stopAll(const Net& net) {
    return {stopSpikes(), stopPotentials(net)};
  }

  bool spikes() const { return spikes_.has_value(); }
  bool potentials() const { return potentials_.has_value(); }

 private:
  std::optional<SpikeRecording> spikes_;
  std::optional<PotentialRecording> potentials_;
};

}  // namespace zellnetz
