// The order of a step's phases.
#include "shell/run_step.h"

#include "engine/cell_update.h"
#include "engine/pacing.h"
#include "engine/spike_transport.h"
#include "net/wrapping.h"

namespace zellnetz {

FileStatus runStep(Simulation& sim, StepDisplay& display, const Options& options,
                   const Edition& edition) {
  if (auto error = display.beginStep(sim.net, sim.timeStep)) return error;
  paceStep(options.slowDown);
  updateCells(sim.net, sim.schedule, sim.timeStep, sim.report, sim.scratch);
  // The wiped glyphs are drawn before the input is read, so a read error
  // leaves the window as the cell walk left it.
  display.clearEndedRefractory(sim.net, sim.report.refractoryEnded);
  // Input comes after the update and before transport, so a stimulus of
  // step t makes its cell fire in step t + 1 at the earliest.
  if (auto error = sim.input.readInputRecords(sim.net, sim.timeStep, sim.stopFlag)) return error;
  deliverSpikes(sim.net, {sim.timeStep, options.transport, edition.resetsPlasticityOnArrival},
                sim.random, sim.scratch.dueSpikes);
  if (auto error = display.showStep(sim.net, sim.timeStep)) return error;
  display.showStepNumber(sim.timeStep);
  // The counter is a 32-bit number that wraps after 2^31 - 1 steps.
  sim.timeStep = wrappingAdd(sim.timeStep, 1);
  return std::nullopt;
}

}  // namespace zellnetz
