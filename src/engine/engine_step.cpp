// The engine's phases of one step, and the simulation's choice of threads.
#include "engine/engine_step.h"

#include <algorithm>

#include "engine/cell_update.h"
#include "engine/spike_transport.h"

namespace zellnetz {

FileStatus stepEngine(Simulation& sim, const EngineStepOptions& options, StepObserver& observer) {
  // The split is taken once, so the cell walk and the transport phase below divide the net the
  // same way.
  const StepInParts split = sim.splitStep();
  updateCellsInParts(sim.net, split, sim.timeStep, sim.report, sim.scratch);
  observer.cellWalkDone(sim.net, sim.report);
  // The cell walk has already changed the net by now, so an error here leaves the step half done,
  // with this step's given stimuli unapplied.
  if (auto error = sim.input.readInputRecords(sim.net, sim.timeStep, sim.stopFlag)) return error;
  sim.givenStimuli.applyDue(sim.net, sim.timeStep);
  deliverSpikesInParts(sim.net, split,
                       {sim.timeStep, options.transport, options.resetsPlasticityOnArrival},
                       sim.random, sim.scratch);
  return std::nullopt;
}

void Simulation::chooseThreads(const ThreadChoice& choice) {
  const unsigned count = std::max(choice.threads, 1u);
  threadChoice = choice;
  threadChoice.threads = count;
  // An unchanged count keeps the running pool; otherwise the new pool starts before the assignment
  // destroys the old one, which joins its workers.
  if (threads->count() != count) threads = std::make_unique<EngineThreads>(count);
  splitNet();
}

void Simulation::splitNet() {
  std::size_t parts = threadChoice.threads;
  // A threshold of 0 turns the size limit off: every thread gets a part, however small the net.
  if (threadChoice.connectionsPerPart != 0) {
    const bool weightsChange = schedule.hasTargetRuleWork() || !schedule.scaling().empty();
    const std::size_t perPart = weightsChange ? threadChoice.connectionsPerPart
                                              : std::max(threadChoice.connectionsPerPart,
                                                         threadChoice.staticConnectionsPerPart);
    // With 8 threads and 20000 connections per part, 50000 connections give 2 parts; 15000 divide
    // to 0, which is raised to 1.
    parts = std::min(parts, std::max<std::size_t>(1, net.connectionCount() / perPart));
  }
  split = NetSplit::make(net, schedule, static_cast<unsigned>(parts));
  if (threadChoice.connectionsPerPart == 0) split.smallestSpikeShare = 0;
}

}  // namespace zellnetz
