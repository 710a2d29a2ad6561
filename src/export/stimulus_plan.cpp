// The stimuli of the input file as spike trains of virtual nodes.
#include "export/stimulus_plan.h"

#include <algorithm>
#include <limits>

#include "engine/input_reader.h"

namespace zellnetz {

namespace {

// The largest step that Stimulus::step can hold. It is kept in 64 bits so that kLastStep + 1 does
// not overflow.
constexpr std::int64_t kLastStep = std::numeric_limits<std::int32_t>::max();

// Records every cell that the probe reports as stimulated under the one step. Appending while the
// steps only grow keeps plan.stimuli in step order.
void takeStimuli(StimulusProbe& probe, std::int32_t step, StimulusPlan& plan) {
  std::vector<std::int32_t> cells;
  probe.takeStimulated(cells);
  for (std::int32_t cell : cells) plan.stimuli.push_back(Stimulus{step, cell});
}

}  // namespace

FileResult<StimulusPlan> readStimulusPlan(const StimulusRequest& request, const Edition& edition,
                                          StimulusProbe& probe) {
  InputReader reader;
  if (FileStatus status = reader.openInput(request.inputFile, edition)) return *status;
  StimulusPlan plan;
  const std::int64_t limit = request.steps ? *request.steps : kLastStep + 1;
  std::int64_t step = 0;
  while (step < limit && step <= kLastStep) {
    // With a step count given, the rest of the run has no input, and runSteps is still set to the
    // full count below.
    if (reader.inputEnded() && request.steps) break;
    // Nothing happens in the steps before the pending record's step.
    if (reader.inputStep() > step) {
      // Capped at the limit: with 10 steps asked for and the next record at step 50, step becomes
      // 10 and the loop ends.
      step = std::min<std::int64_t>(reader.inputStep(), limit);
      continue;
    }
    const bool applies = reader.inputStep() == step;
    bool stop = false;
    const auto timeStep = static_cast<std::int32_t>(step);
    if (FileStatus status = reader.readInputRecords(probe.net(), timeStep, stop)) {
      reader.close();
      return *status;
    }
    if (applies) takeStimuli(probe, timeStep, plan);
    // A requested step count overrides the stop. Otherwise the stopping step still counts: a stop
    // in step 4 gives 5 steps, 0 to 4.
    if (stop && !request.steps) {
      plan.runSteps = step + 1;
      plan.endedAtStopMarker = !reader.inputEnded();
      reader.close();
      return plan;
    }
    ++step;
  }
  reader.close();
  plan.runSteps = request.steps ? *request.steps : std::min(step, kLastStep + 1);
  return plan;
}

}  // namespace zellnetz
