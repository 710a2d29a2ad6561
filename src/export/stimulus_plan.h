// Reads the input file with the program's input reader and turns its
// records into stimuli per step, up to the step a run would stop at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "export/net_reading.h"

namespace zellnetz {

struct Stimulus {
  std::int32_t step = 0;
  std::int32_t cell = 0;  // index in list order
};

struct StimulusPlan {
  // Steps of the run: a run until stop ends after the step of the first stop
  // marker or of the end of the input; `steps` overrides that.
  std::int64_t runSteps = 0;
  // The run ended at a stop marker with more input after it (not at the
  // end of the input, nor after the steps asked for).
  bool endedAtStopMarker = false;
  // In step order, each cell at most once per step.
  std::vector<Stimulus> stimuli;
};

struct StimulusRequest {
  std::string inputFile;
  std::optional<std::int64_t> steps;
};

[[nodiscard]] FileResult<StimulusPlan> readStimulusPlan(const StimulusRequest& request,
                                                        const Edition& edition,
                                                        StimulusProbe& probe);

}  // namespace zellnetz
