#include "engine/simulation.h"

#include <string>

#include "engine/cell_update.h"
#include "engine/spike_transport.h"
#include "views/log_records.h"
#include "views/step_display.h"
#include "views/trace_view.h"

namespace zellnetz {

namespace {

// The step number sits 80 pixels above the bottom edge of the window. After
// the view was redrawn, the old number is first painted over in white (the
// brush is white and solid, so the text box wipes it as well).
void showStepNumber(Simulation& sim, const Edition& edition, Canvas& canvas) {
  const std::string number = std::to_string(sim.timeStep);
  if (sim.counterStale) {
    canvas.setFontColour(clWhite);
    if (edition.bold) canvas.setFontBold(true);
    canvas.textOut(1, sim.counterY, number);
    canvas.setFontColour(clBlack);
    sim.counterStale = false;
  }
  if (edition.bold) canvas.setFontBold(true);
  sim.counterY = canvas.height() - 80;
  canvas.textOut(1, sim.counterY, number);
}

// The counter is a 32-bit number that wraps after 2^31 - 1 steps.
std::int32_t nextStep(std::int32_t timeStep) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(timeStep) + 1u);
}

}  // namespace

FileStatus runStep(Simulation& sim, const Options& options, const Edition& edition,
                   Canvas& canvas) {
  // The log row and the trace row of the previous step end before this
  // step's states are shown; the spike list keeps neither.
  if (sim.log.writing() && !options.spikeList) {
    if (auto error = beginLogRow(sim.log)) return error;
  }
  if (!options.spikeList) {
    if (auto error =
            beginTraceRow(sim.net, options, edition, canvas, sim.trace, sim.log, sim.timeStep)) {
      return error;
    }
  }
  // Input comes after the update and before transport, so a stimulus of
  // step t makes its cell fire in step t + 1 at the earliest.
  updateCells(sim.net, options, edition, canvas, sim.timeStep);
  if (auto error = sim.input.readInputRecords(sim.net, sim.timeStep, sim.stopFlag)) return error;
  deliverSpikes(sim.net, sim.timeStep, options.transport, sim.random, edition);
  if (auto error = showStep(sim.net, options, edition, canvas, sim.trace, sim.log, sim.timeStep)) {
    return error;
  }
  showStepNumber(sim, edition, canvas);
  sim.timeStep = nextStep(sim.timeStep);
  return std::nullopt;
}

}  // namespace zellnetz
