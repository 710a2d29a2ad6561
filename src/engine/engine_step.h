// The engine's phases of one step, in their order.
#pragma once

#include <cstdint>

#include "base/file_error.h"
#include "engine/simulation.h"

namespace zellnetz {

// What the caller of a step does between its phases.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  // After the cell walk, before the input of the step is read.
  virtual void cellWalkDone(const Net& net, const StepReport& report) = 0;
};

// What a step needs besides the simulation.
struct EngineStepOptions {
  std::int32_t transport;          // option p or P
  bool resetsPlasticityOnArrival;  // the edition's rule
};

// The cell walk (updateCells), the observer, the input records of the step
// and the stimuli given for it (a stimulus of step t makes its cell fire in
// step t + 1 at the earliest),
// then the transport phase (deliverSpikes), all at sim.timeStep and split
// among the simulation's threads. The step counter is left to the caller.
// An input error ends the step before the transport phase.
[[nodiscard]] FileStatus stepEngine(Simulation& sim, const EngineStepOptions& options,
                                    StepObserver& observer);

}  // namespace zellnetz
