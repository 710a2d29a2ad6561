// Starting, feeding and ending the recordings.
#include "shell/recordings.h"

#include <utility>

namespace zellnetz {

// Holds at most one spike and one potential recording, each in an optional that is filled while it
// runs. A start first finishes the running recording of its kind, recordStep feeds those that are
// filled, and a stop finishes its own and empties it. Errors come back per kind, so a failure of
// one leaves the other running.
RecordingErrors Recordings::startSpikes(const std::string& path) {
  RecordingErrors errors{stopSpikes(), std::nullopt};
  auto recording = SpikeRecording::start(path);
  if (!recording) {
    // A failure to start must not hide the one of finishing the old file.
    if (!errors.spikes) errors.spikes = recording.error();
    // After a failed start no spike recording runs: the old one is already finished and emptied.
    return errors;
  }
  spikes_.emplace(std::move(*recording));
  return errors;
}

RecordingErrors Recordings::startPotentials(const std::string& path, const Net& net) {
  RecordingErrors errors{std::nullopt, stopPotentials(net)};
  auto recording = PotentialRecording::start(path);
  if (!recording) {
    if (!errors.potentials) errors.potentials = recording.error();
    return errors;
  }
  potentials_.emplace(std::move(*recording));
  return errors;
}

RecordingErrors Recordings::recordStep(const Net& net, std::int32_t step,
                                       std::span<const std::uint32_t> fired) {
  RecordingErrors errors;
  if (spikes_) {
    errors.spikes = spikes_->recordStep(net, step, fired);
    // Dropped without finish(), so later steps skip it and a later stop has nothing to report.
    if (errors.spikes) spikes_.reset();
  }
  if (potentials_) {
    errors.potentials = potentials_->recordStep(net, step);
    if (errors.potentials) potentials_.reset();
  }
  return errors;
}

RecordingErrors Recordings::netLoaded(const Net& net) {
  if (!potentials_ || potentials_->fits(net)) return {};
  return {std::nullopt, stopPotentials(net)};
}

FileStatus Recordings::stopSpikes() {
  if (!spikes_) return std::nullopt;
  FileStatus status = spikes_->finish();
  spikes_.reset();
  return status;
}

FileStatus Recordings::stopPotentials(const Net& net) {
  if (!potentials_) return std::nullopt;
  FileStatus status = potentials_->finish(net);
  potentials_.reset();
  return status;
}

}  // namespace zellnetz
