// The cell walk of a step.
#include "engine/cell_update.h"

#include "engine/spike_start.h"
#include "net/wrapping.h"

namespace zellnetz {

namespace {

void plasticityOnFiring(Cell& cell) {
  if (cell.plasticityStep < 0) {
    cell.plasticity = cell.plasticity + cell.plasticity * cell.plasticityStep;
  } else {
    cell.plasticity = cell.plasticity + (1 - cell.plasticity) * cell.plasticityStep;
  }
}

// The spikes on the cell's connections start when the walk is done
// (startSpikes); nothing in the walk reads them.
void fire(Cell& cell) {
  plasticityOnFiring(cell);
  cell.potential = 0.0;
  cell.refractoryCount = cell.refractoryPeriod;
}

// True when the refractory time ended in this step.
bool decayAndRecover(Cell& cell) {
  cell.potential = cell.potential * cell.decay;
  if (cell.refractoryCount <= 0) return false;
  --cell.refractoryCount;
  return cell.refractoryCount == 0;
}

void driftPlasticity(Cell& cell) {
  if (cell.refractoryCount != 0) return;
  if (cell.plasticityRate < 1) {
    cell.plasticity = cell.plasticity * cell.plasticityRate;
    if (cell.plasticityStep > 0 && cell.plasticity < cell.plasticityBase) {
      cell.plasticity = cell.plasticityBase;
    }
  } else {
    cell.plasticity = cell.plasticity * (1 + (cell.plasticityRate - 1) * (1 - cell.plasticity));
    if (cell.plasticity > cell.plasticityBase) cell.plasticity = cell.plasticityBase;
  }
}

// The per-step weight change of the connections to cells with a negative
// plasticity step. The target is read as it stands now: a cell earlier in
// the list has already been updated in this walk, a later one still holds
// the previous step's values, and it may be the owner itself.
class TargetRule {
 public:
  TargetRule(Net& net, std::int32_t timeStep)
      : cells_(net.cells()),
        targets_(net.targets()),
        windows_(net.windows()),
        factors_(net.weightFactors()),
        lastArrivals_(net.lastArrivals()),
        weights_(net.weights()),
        recent_(net.recent()),
        timeStep_(timeStep) {}

  void change(std::uint32_t k) const {
    const Cell& target = cells_[static_cast<std::size_t>(targets_[k])];
    if (target.refractoryCount == target.refractoryPeriod || target.potential >= target.threshold) {
      const std::int32_t last = lastArrivals_[k];
      recent_[k] = last >= 0 && wrappingSubtract(timeStep_, last) <= windows_[k];
    }
    const double f =
        (recent_[k] != 0 || windows_[k] < 0) ? target.plasticity : target.plasticityBase;
    weights_[k] = weights_[k] * (1 - f + factors_[k] * f);
  }

 private:
  std::span<const Cell> cells_;
  std::span<const std::int32_t> targets_;
  std::span<const std::int32_t> windows_;
  std::span<const double> factors_;
  std::span<const std::int32_t> lastArrivals_;
  std::span<double> weights_;
  std::span<std::uint8_t> recent_;
  std::int32_t timeStep_;
};

}  // namespace

void updateCells(Net& net, const StepSchedule& schedule, std::int32_t timeStep,
                 StepReport& report) {
  report.clear();
  const TargetRule targetRule(net, timeStep);
  const std::span<Cell> cells = net.cells();
  // Every phase of one cell completes before the next cell is taken.
  for (std::size_t index = 0; index < cells.size(); ++index) {
    Cell& cell = cells[index];
    const auto position = static_cast<std::uint32_t>(index);
    if (cell.potential >= cell.threshold) {
      fire(cell);
      report.fired.push_back(position);
    } else if (decayAndRecover(cell)) {
      report.refractoryEnded.push_back(position);
    }
    driftPlasticity(cell);
    for (const std::uint32_t k : schedule.targetRuleWork(index)) targetRule.change(k);
  }
  schedule.scaling().apply(net.weights());
  startSpikes(net, report.fired);
}

}  // namespace zellnetz
