// Buffers that the steps reuse, so that a step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "net/records.h"

namespace zellnetz {

// What the per-step weight change of the target rule reads of a cell:
// `plasticity` holds the value that connections without a recent arrival
// weigh (the cell's rest value) at [0], and the cell's plasticity before the
// cell walk at [1] and after it at [2]; `marks` whether connections to the
// cell take their pairing mark now, before [0] and after [1] the walk.
// Indexing instead of choosing by a branch keeps the loop free of branches
// that go either way at random.
struct TargetRuleState {
  double plasticity[3];
  std::uint8_t marks[2];
};

// Scratch space of the steps; its contents mean nothing between steps.
struct StepScratch {
  std::vector<TargetRuleState> targetStates;  // by cell
  std::vector<SpikeUnderWay> mergedSpikes;
  std::vector<FiringUnderWay> mergedFirings;
  std::vector<SpikeUnderWay> dueSpikes;
};

}  // namespace zellnetz
