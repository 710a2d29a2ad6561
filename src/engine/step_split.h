// How a step's work is shared among the engine's threads, and the split step itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/random.h"
#include "engine/spike_transport.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "engine/step_scratch.h"
#include "net/net.h"

namespace zellnetz {

// The parts of a net that the parts of a step take. Part p owns the cells
// cellBegin[p] … cellBegin[p + 1] - 1 (contiguous in list order, balanced by
// their incoming connections), streams the per-step weight changes of the
// connections connectionBegin[p] … connectionBegin[p + 1] - 1, and takes the
// target rule's stretches stretchBegin[p] … stretchBegin[p + 1] - 1.
struct StepSplit {
  std::vector<std::uint32_t> cellBegin{0, 0};
  std::vector<std::uint32_t> connectionBegin{0, 0};
  std::vector<std::uint32_t> stretchBegin{0, 0};
  // The list of spikes per connection is cut into as many stretches as
  // there are parts only when each gets at least this many spikes.
  std::size_t smallestSpikeShare = 4096;

  unsigned parts() const { return static_cast<unsigned>(cellBegin.size() - 1); }
  CellRange cells(unsigned part) const { return {cellBegin[part], cellBegin[part + 1]}; }

  // One part: the whole net.
  static StepSplit whole(const Net& net, const StepSchedule& schedule);
  // `parts` parts (at least 1).
  static StepSplit make(const Net& net, const StepSchedule& schedule, unsigned parts);
};

// The same split step of a simulation: its schedule, the split and the
// threads that take the parts.
struct SplitStep {
  const StepSchedule& schedule;
  const StepSplit& split;
  EngineThreads& threads;
};

// The cell walk of a step (see updateCells), part by part.
void updateCellsInParts(Net& net, const SplitStep& step, std::int32_t timeStep, StepReport& report,
                        StepScratch& scratch);

// The transport phase of a step (see deliverSpikes), part by part.
void deliverSpikesInParts(Net& net, const SplitStep& step, const TransportStep& transport,
                          Random& random, StepScratch& scratch);

}  // namespace zellnetz
