// Building the step schedule from a loaded net.
#include "engine/step_schedule.h"

#include <cassert>

namespace zellnetz {

namespace {

// A cell with a negative (or unset, or not-a-number) plasticity step makes
// the weight change of its incoming connections depend on its state.
bool followsTargetRule(const Cell& target) { return !(target.plasticityStep >= 0); }

}  // namespace

void StepSchedule::addTargetRuleWork(std::uint32_t owner, std::uint32_t connection,
                                     std::uint32_t learningRule) {
  if (!targetRuleWork_.empty()) {
    TargetRuleStretch& last = targetRuleWork_.back();
    if (last.owner == owner && last.end == connection && last.learningRule == learningRule) {
      ++last.end;
      return;
    }
  }
  targetRuleWork_.push_back({owner, connection, connection + 1, learningRule});
}

StepSchedule::StepSchedule(const Net& net) {
  const std::span<const std::int32_t> targets = net.targets();
  const std::span<const ArrivalRecord> records = net.arrivalRecords();
  for (std::size_t cell = 0; cell < net.cellCount(); ++cell) {
    const ConnectionRange range = net.outputs(cell);
    for (std::uint32_t index = range.first; index < range.end; ++index) {
      // A net with a missing target runs no step; its schedule is never used.
      if (targets[index] == kNoCell) continue;
      if (followsTargetRule(net.cell(static_cast<std::size_t>(targets[index])))) {
        addTargetRuleWork(static_cast<std::uint32_t>(cell), index, records[index].learningRule);
      } else if (const double factor = net.weightFactor(index); factor != 1.0) {
        // w × 1.0 is w for every weight, so that change is left out.
        scaling_.add(index, factor);
      }
    }
  }
  if (hasTargetRuleWork()) indexTargetRuleInputs(net);
}

// Counting per target, then placing each connection in ascending order.
void StepSchedule::indexTargetRuleInputs(const Net& net) {
  const std::span<const std::int32_t> targets = net.targets();
  targetRuleInputBegin_.assign(net.cellCount() + 1, 0);
  std::size_t total = 0;
  for (const TargetRuleStretch& stretch : targetRuleWork_) {
    for (std::uint32_t k = stretch.begin; k < stretch.end; ++k) {
      ++targetRuleInputBegin_[static_cast<std::size_t>(targets[k]) + 1];
    }
    total += stretch.end - stretch.begin;
  }
  for (std::size_t cell = 0; cell < net.cellCount(); ++cell) {
    targetRuleInputBegin_[cell + 1] += targetRuleInputBegin_[cell];
  }
  targetRuleInputs_.resize(total);
  std::vector<std::uint32_t> next(targetRuleInputBegin_.begin(), targetRuleInputBegin_.end() - 1);
  for (const TargetRuleStretch& stretch : targetRuleWork_) {
    for (std::uint32_t k = stretch.begin; k < stretch.end; ++k) {
      targetRuleInputs_[next[static_cast<std::size_t>(targets[k])]++] = k;
    }
  }
}

}  // namespace zellnetz
