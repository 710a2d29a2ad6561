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

// Whether the connections to `cell` take their pairing mark in this step.
bool marksPairing(const Cell& cell) {
  return cell.refractoryCount == cell.refractoryPeriod || cell.potential >= cell.threshold;
}

// The per-step weight change of the connections to cells with a negative
// plasticity step. Each connection reads its target as the walk left it
// when the walk reached the connection's owner: a target earlier in the list
// than the owner, or the owner itself, after its update, a later one as it
// stood before the walk. The states are taken before and after the walk;
// then each connection's change depends only on its own values and its
// target's state, so the changes can be made in any order.
class TargetRule {
 public:
  TargetRule(Net& net, const StepSchedule& schedule, std::int32_t timeStep,
             std::vector<TargetRuleState>& states)
      : net_(net), schedule_(schedule), timeStep_(timeStep), states_(states) {}

  void takeStateBefore() {
    states_.resize(net_.cellCount());
    const std::span<const Cell> cells = net_.cells();
    for (std::size_t j = 0; j < cells.size(); ++j) {
      states_[j].plasticity[0] = cells[j].plasticity;
      states_[j].marks[0] = marksPairing(cells[j]) ? 1 : 0;
    }
  }

  void takeStateAfter() {
    const std::span<const Cell> cells = net_.cells();
    for (std::size_t j = 0; j < cells.size(); ++j) {
      states_[j].plasticity[1] = cells[j].plasticity;
      states_[j].plasticityBase = cells[j].plasticityBase;
      states_[j].marks[1] = marksPairing(cells[j]) ? 1 : 0;
    }
  }

  void changeWeights() const {
    const std::span<const std::int32_t> targets = net_.targets();
    const std::span<const LearningRule> rules = net_.learningRules();
    const std::span<double> weights = net_.weights();
    const std::span<const ArrivalRecord> records = net_.arrivalRecords();
    const std::span<std::uint8_t> recent = net_.recent();
    for (const StepSchedule::TargetRuleStretch& stretch : schedule_.targetRuleWork()) {
      const LearningRule& rule = rules[stretch.learningRule];
      for (std::uint32_t k = stretch.begin; k < stretch.end; ++k) {
        // The targets lie anywhere: their states are asked for well ahead,
        // and the arrival records that a pairing mark will read (few and far
        // apart) once the state ahead has arrived.
        if (k + 2 * kLookAhead < stretch.end) {
          __builtin_prefetch(&states_[static_cast<std::size_t>(targets[k + 2 * kLookAhead])]);
        }
        if (k + kLookAhead < stretch.end) {
          const auto ahead = static_cast<std::size_t>(targets[k + kLookAhead]);
          if (states_[ahead].marks[ahead <= stretch.owner ? 1 : 0] != 0) {
            __builtin_prefetch(&records[k + kLookAhead]);
          }
        }
        const auto target = static_cast<std::size_t>(targets[k]);
        const TargetRuleState& state = states_[target];
        const std::size_t walked = target <= stretch.owner ? 1 : 0;
        std::uint8_t isRecent = recent[k];
        if (state.marks[walked] != 0) {
          const std::int32_t last = records[k].lastArrival;
          isRecent = last >= 0 && wrappingSubtract(timeStep_, last) <= rule.window ? 1 : 0;
          recent[k] = isRecent;
        }
        const double f =
            (isRecent != 0 || rule.window < 0) ? state.plasticity[walked] : state.plasticityBase;
        weights[k] = weights[k] * (1 - f + rule.weightFactor * f);
      }
    }
  }

 private:
  static constexpr std::size_t kLookAhead = 16;

  Net& net_;
  const StepSchedule& schedule_;
  std::int32_t timeStep_;
  std::vector<TargetRuleState>& states_;
};

}  // namespace

void updateCells(Net& net, const StepSchedule& schedule, std::int32_t timeStep, StepReport& report,
                 StepScratch& scratch) {
  report.clear();
  TargetRule targetRule(net, schedule, timeStep, scratch.targetStates);
  if (schedule.hasTargetRuleWork()) targetRule.takeStateBefore();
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
  }
  if (schedule.hasTargetRuleWork()) {
    targetRule.takeStateAfter();
    targetRule.changeWeights();
  }
  schedule.scaling().apply(net.weights());
  startSpikes(net, report.fired, scratch.mergedSpikes);
}

}  // namespace zellnetz
