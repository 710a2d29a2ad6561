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

  // Outgoing connections of `cell` whose per-step weight change reads the
  // target's state: those to cells with a plasticity step that is not 0 or
  // more. Their change happens when the walk reaches `cell`.
  std::span<const std::uint32_t> targetRuleWork(std::size_t cell) const {
    return {targetRuleWork_.data() + targetRuleWorkStart_[cell],
            targetRuleWork_.data() + targetRuleWorkStart_[cell + 1]};
  }

  // Every other per-step weight change is w × factor, which reads nothing
  // that the cell walk changes, so it is made for all cells at once.
  // Weight factors of exactly 1.0 are left out.
  const WeightScaling& scaling() const { return scaling_; }

 private:
  std::vector<std::uint32_t> targetRuleWork_;
  std::vector<std::uint32_t> targetRuleWorkStart_{0};
  WeightScaling scaling_;
};

}  // namespace zellnetz
