// The work of a step that follows from the net's fixed values, found once per load.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/weight_scaling.h"
#include "net/net.h"

namespace zellnetz {

// Which per-step weight change each connection takes. It depends only on
// what the file set (targets, weight factors, the cells' plasticity steps),
// so it is built when a net is loaded and kept with it.
class StepSchedule {
 public:
  StepSchedule() = default;
  explicit StepSchedule(const Net& net);

  // Contiguous connections of one owner and one learning rule whose
  // per-step weight change reads the target's state: those to cells with a
  // plasticity step that is not 0 or more.
  struct TargetRuleStretch {
    std::uint32_t owner;  // the cell whose outgoing connections these are
    std::uint32_t begin;
    std::uint32_t end;
    std::uint32_t learningRule;
  };

  // In walk order: owners in list order, each owner's connections ascending.
  std::span<const TargetRuleStretch> targetRuleWork() const { return targetRuleWork_; }
  bool hasTargetRuleWork() const { return !targetRuleWork_.empty(); }

  // The connections of the target rule work that end at `cell`, ascending;
  // empty for a cell whose incoming connections take no target rule.
  std::span<const std::uint32_t> targetRuleInputs(std::size_t cell) const {
    if (targetRuleInputBegin_.empty()) return {};
    return std::span(targetRuleInputs_)
        .subspan(targetRuleInputBegin_[cell],
                 targetRuleInputBegin_[cell + 1] - targetRuleInputBegin_[cell]);
  }

  // Every other per-step weight change is w × factor, which reads nothing
  // that the cell walk changes, so it is made for all cells at once.
  // Weight factors of exactly 1.0 are left out.
  const WeightScaling& scaling() const { return scaling_; }

 private:
  void addTargetRuleWork(std::uint32_t owner, std::uint32_t connection, std::uint32_t learningRule);
  void indexTargetRuleInputs(const Net& net);

  std::vector<TargetRuleStretch> targetRuleWork_;
  // By target cell (cellCount + 1 entries, the last the number of inputs):
  // where its inputs begin in targetRuleInputs_. Empty without target rule work.
  std::vector<std::uint32_t> targetRuleInputBegin_;
  std::vector<std::uint32_t> targetRuleInputs_;
  WeightScaling scaling_;
};

}  // namespace zellnetz
