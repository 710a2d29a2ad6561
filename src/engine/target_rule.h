// The per-step weight change of the connections whose rule reads the target's state.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "engine/step_scratch.h"
#include "net/net.h"

namespace zellnetz {

// The per-step weight change of the connections to cells with a negative
// plasticity step. Each connection reads its target as the cell walk left it
// when the walk reached the connection's owner: a target earlier in the list
// than the owner, or the owner itself, after its update, a later one as it
// stood before the walk. The states are taken before and after the walk,
// and a target that takes its pairing mark latches whether each incoming
// connection's last arrival is recent (found through the schedule's index
// of the target's inputs, not by reading every connection); then each
// connection's change depends only on its own values and its target's
// state, so the changes can be made in any order after the walk.
class TargetRule {
 public:
  TargetRule(Net& net, const StepSchedule& schedule, std::int32_t timeStep,
             std::vector<TargetRuleState>& states)
      : net_(net), schedule_(schedule), timeStep_(timeStep), states_(states) {}

  // Makes room for every cell's state; before the states are taken.
  void prepare();
  // The states of the cells first … end - 1.
  void takeStateBeforeWalk(std::uint32_t first, std::uint32_t end);
  void takeStateAfterWalk(std::uint32_t first, std::uint32_t end);
  // For the cells first … end - 1 that take their pairing mark: whether
  // each incoming connection's last arrival is recent, kept until the
  // target's next mark. After the states of these cells are taken.
  void latchRecentArrivals(std::uint32_t first, std::uint32_t end) const;
  // The weight changes of the stretches first … end - 1 of the schedule's
  // target rule work; after every state is taken.
  void changeWeights(std::size_t first, std::size_t end) const;

 private:
  void change(const StepSchedule::TargetRuleStretch& stretch) const;

  Net& net_;
  const StepSchedule& schedule_;
  std::int32_t timeStep_;
  std::vector<TargetRuleState>& states_;
};

}  // namespace zellnetz
