// The weight change of connections whose target's state decides it.
#include "engine/target_rule.h"

#include "base/wrapping.h"

namespace zellnetz {

namespace {

using Stretch = StepSchedule::TargetRuleStretch;

// Whether the connections to `cell` take their pairing mark in this step.
bool marksPairing(const Cell& cell) {
  return cell.refractoryCount == cell.refractoryPeriod || cell.potential >= cell.threshold;
}

// 1 for targets that the walk reached before or at the owner, 0 for the others.
std::size_t walked(std::size_t target, const Stretch& stretch) {
  return target <= stretch.owner ? 1 : 0;
}

}  // namespace

void TargetRule::prepare() { states_.resize(net_.cellCount()); }

void TargetRule::takeStateBeforeWalk(std::uint32_t first, std::uint32_t end) {
  const std::span<const Cell> cells = net_.cells();
  for (std::size_t j = first; j < end; ++j) {
    states_[j].plasticity[1] = cells[j].plasticity;
    states_[j].marks[0] = marksPairing(cells[j]) ? 1 : 0;
  }
}

void TargetRule::takeStateAfterWalk(std::uint32_t first, std::uint32_t end) {
  const std::span<const Cell> cells = net_.cells();
  for (std::size_t j = first; j < end; ++j) {
    states_[j].plasticity[0] = cells[j].plasticityBase;
    states_[j].plasticity[2] = cells[j].plasticity;
    states_[j].marks[1] = marksPairing(cells[j]) ? 1 : 0;
  }
}

void TargetRule::latchRecentArrivals(std::uint32_t first, std::uint32_t end) const {
  const std::span<const std::uint32_t> firstOutput = net_.layout().firstOutput;
  const std::span<const ArrivalRecord> records = net_.arrivalRecords();
  const std::span<const LearningRule> rules = net_.learningRules();
  const std::span<std::uint8_t> recent = net_.recent();
  for (std::size_t target = first; target < end; ++target) {
    const TargetRuleState& state = states_[target];
    if ((state.marks[0] | state.marks[1]) == 0) continue;
    for (const std::uint32_t k : schedule_.targetRuleInputs(target)) {
      // The owner of k comes at or after the target in the walk exactly when
      // k lies at or after the target's own first connection.
      const std::size_t w = k >= firstOutput[target] ? 1 : 0;
      if (state.marks[w] == 0) continue;
      const std::int32_t last = records[k].lastArrival;
      const std::int32_t window = rules[records[k].learningRule].window;
      recent[k] = last >= 0 && wrappingSubtract(timeStep_, last) <= window ? 1 : 0;
    }
  }
}

// Stretches are taken in walk order. The connections' arrays are read front
// to back; the targets' states (32 bytes a cell) are left to the processor
// to fetch: asking for them ahead cost more than it saved, a fifth of the
// 100,000-cell step.
void TargetRule::changeWeights(std::size_t first, std::size_t end) const {
  const std::span<const Stretch> work = schedule_.targetRuleWork();
  for (std::size_t s = first; s < end; ++s) change(work[s]);
}

void TargetRule::change(const Stretch& stretch) const {
  // Plain pointers and local copies, so that the loop keeps them in
  // registers.
  const std::int32_t* const targets = net_.targets().data();
  double* const weights = net_.weights().data();
  const std::uint8_t* const recent = net_.recent().data();
  const TargetRuleState* const states = states_.data();
  const LearningRule rule = net_.learningRules()[stretch.learningRule];
  const std::uint32_t begin = stretch.begin;
  const std::uint32_t end = stretch.end;
  const std::size_t alwaysRecent = rule.window < 0 ? 1 : 0;
  for (std::uint32_t k = begin; k < end; ++k) {
    const auto target = static_cast<std::size_t>(targets[k]);
    const TargetRuleState& state = states[target];
    const std::size_t w = walked(target, stretch);
    const std::uint8_t isRecent = recent[k];
    // Recent arrivals come and go at random: the value is chosen by index.
    const double f = state.plasticity[(isRecent | alwaysRecent) * (1 + w)];
    weights[k] = weights[k] * (1 - f + rule.weightFactor * f);
  }
}

}  // namespace zellnetz
