// Appending a step's firings and potentials to the history.
#include "step_history.h"

namespace zellnetz {

void StepHistory::recordStep(const Net& net, std::int32_t step,
                             std::span<const std::uint32_t> fired) {
  for (const std::uint32_t cell : fired) {
    spikeSteps_.push_back(step);
    spikeCells_.push_back(static_cast<std::int32_t>(cell));
  }
  if (!keepPotentials_) return;
  // The first row fixes the width; a net loaded since has cleared the rows.
  if (potentialSteps_.empty()) potentialColumns_ = net.cellCount();
  potentialSteps_.push_back(step);
  for (const Cell& cell : net.cells()) potentials_.push_back(cell.potential);
}

void StepHistory::keepPotentials(bool keep) {
  if (keep && !keepPotentials_) {
    potentials_.clear();
    potentialSteps_.clear();
    potentialColumns_ = 0;
  }
  keepPotentials_ = keep;
}

void StepHistory::clear() {
  spikeSteps_.clear();
  spikeCells_.clear();
  potentials_.clear();
  potentialSteps_.clear();
  potentialColumns_ = 0;
}

}  // namespace zellnetz
