// Buffers that the steps reuse, so that a step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "net/records.h"

namespace zellnetz {

// What the per-step weight change of the target rule reads of a cell: its
// plasticity and whether connections to it take their pairing mark now, as
// they stood before the cell walk ([0]) and after it ([1]), and its rest
// value. Indexing by "walked" instead of choosing by a branch keeps the
// loop free of a branch that goes either way at random.
struct TargetRuleState {
  double plasticity[2];
  double plasticityBase;
  std::uint8_t marks[2];
};

// Scratch space of the steps; its contents mean nothing between steps.
struct StepScratch {
  std::vector<TargetRuleState> targetStates;  // by cell
  std::vector<SpikeUnderWay> mergedSpikes;
  std::vector<SpikeUnderWay> dueSpikes;
};

}  // namespace zellnetz
