// The order of a step's phases.
#include "shell/run_step.h"

#include "base/wrapping.h"
#include "engine/engine_step.h"
#include "engine/pacing.h"

namespace zellnetz {

namespace {

// With the net view, the glyphs of the cells whose refractory time ended are
// wiped right after the cell walk.
class WipeEndedRefractory : public StepObserver {
 public:
  explicit WipeEndedRefractory(StepDisplay& display) : display_(display) {}
  void cellWalkDone(const Net& net, const StepReport& report) override {
    display_.clearEndedRefractory(net, report.refractoryEnded);
  }

 private:
  StepDisplay& display_;
};

}  // namespace

FileStatus runStep(Simulation& sim, StepDisplay& display, const Options& options,
                   const Edition& edition) {
  if (auto error = display.beginStep(sim.net, sim.timeStep)) return error;
  paceStep(options.slowDown);
  // The wiped glyphs are drawn before the input is read, so a read error
  // leaves the window as the cell walk left it.
  WipeEndedRefractory wipe(display);
  if (auto error = stepEngine(sim, {options.transport, edition.resetsPlasticityOnArrival}, wipe)) {
    return error;
  }
  if (auto error = display.showStep(sim.net, sim.timeStep)) return error;
  display.showStepNumber(sim.timeStep);
  // The counter is a 32-bit number that wraps after 2^31 - 1 steps.
  sim.timeStep = wrappingAdd(sim.timeStep, 1);
  return std::nullopt;
}

}  // namespace zellnetz
