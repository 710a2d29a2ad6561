// Buffers that the steps reuse, so that a step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/step_report.h"
#include "net/spikes_under_way.h"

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

// What one part's run of the firings under way gave: its due spikes (written
// from `room` on) and the firings that stay under way.
struct FiringsTakenByPart {
  std::size_t room = 0;
  std::size_t due = 0;
  std::uint64_t later = 0;
  std::vector<FiringUnderWay> staying;
  // When no spike per connection is due besides them: the run's due spikes
  // by the part that owns their target, each in walk order.
  std::vector<std::vector<SpikeUnderWay>> byTargetPart;
};

// What one part of a split step keeps for itself.
struct PartScratch {
  StepReport report;                    // the part's cells, in walk order
  std::vector<SpikeUnderWay> arrivals;  // the due spikes to the part's cells
  std::size_t due = 0;                  // due spikes in the part's stretch of the list
  FiringsTakenByPart firings;           // the part's run of the firings under way
};

// Scratch space of the steps; its contents mean nothing between steps.
struct StepScratch {
  std::vector<TargetRuleState> targetStates;  // by cell
  SpikeMergeBuffers merge;
  std::vector<SpikeUnderWay> dueSpikes;
  std::vector<SpikeUnderWay> stayingSpikes;
  std::vector<FiringUnderWay> stayingFirings;
  std::vector<PartScratch> parts;
  // Whether the parts' runs of the firings left their due spikes by target
  // part (FiringsTakenByPart::byTargetPart) instead of in dueSpikes.
  bool dueByTargetPart = false;
  std::vector<std::size_t> dueOffsets;  // by stretch of the spikes per connection
};

}  // namespace zellnetz
