// A connection of the net as a SONATA edge with its synapse parameters.
#include "export/connection_mapping.h"

#include <cstdint>

#include "engine/transport_value.h"

namespace zellnetz {

namespace {

// Unset learning increment: the weight learns towards its maximum.
constexpr double kLearnTowardsMaximum = -1.0;
// Whether an arrival can change the weight: the learning step with the
// target's plasticity, then the upper bound.
bool arrivalChangesWeight(const ExportConnection& c, const ExportCell& target) {
  if (c.weight > c.maxWeight) return true;
  const bool plasticityStaysZero = plasticityIsFixed(target) && target.plasticity == 0.0;
  if (c.learnIncrement != kLearnTowardsMaximum) {
    return c.learnIncrement != 0.0 && !plasticityStaysZero;
  }
  // Learning towards the maximum leaves a weight of 0 or less alone.
  return c.weight > 0.0 && c.maxWeight != c.weight && !plasticityStaysZero;
}

enum class StepChange { None, Learning, Factor };

// The per-step change: the factor alone while the target's plasticity step
// is 0 or more; otherwise 1 - F + factor × F with F the target's
// plasticity, which is exactly 1 while that plasticity stays 0.
StepChange stepChange(const ExportConnection& c, const ExportCell& target) {
  if (c.weight == 0.0) return StepChange::None;
  if (target.plasticityStep >= 0.0) {
    return c.weightFactor != 1.0 ? StepChange::Factor : StepChange::None;
  }
  if (plasticityIsFixed(target) && target.plasticity == 0.0) return StepChange::None;
  return c.weightFactor != 1.0 ? StepChange::Factor : StepChange::Learning;
}

// A connection carries one spike at a time: a firing of its sender while a
// spike is under way replaces that spike. Without stimuli during
// refractoriness a sender fires again after refractoryPeriod + 1 steps at
// the earliest, or in every step when its threshold is 0 or less; after a
// refractory period below 0 it never counts down again.
bool spikeCanBeReplaced(const ExportConnection& c, const ExportCell& source) {
  if (c.delay < 1) return false;
  if (source.threshold <= 0.0) return true;
  if (source.refractoryPeriod < 0) return false;
  return c.delay >= std::int64_t{source.refractoryPeriod} + 1;
}

}  // namespace

bool plasticityIsFixed(const ExportCell& cell) {
  if (cell.plasticity != cell.plasticityBase) return false;
  const bool neverMoves = cell.plasticityStep == 0.0 && cell.plasticityRate == 1.0;
  // 0 stays 0 under every change except a positive plasticity step.
  const bool staysZero = cell.plasticity == 0.0 && cell.plasticityStep <= 0.0;
  return neverMoves || staysZero;
}

std::optional<EdgeValues> mapConnection(const ExportConnection& connection,
                                        const ConnectionEnds& ends, int transport,
                                        ApproximationCounts& counts) {
  const ExportCell* target = ends.target;
  if (target == nullptr) {
    counts.add(Approximation::MissingTarget);
    return std::nullopt;
  }
  if (connection.delay < 0) {
    counts.addSilentConnection();
    return std::nullopt;
  }
  const StepChange step = stepChange(connection, *target);
  if (arrivalChangesWeight(connection, *target) || step == StepChange::Learning) {
    counts.add(Approximation::Learning);
  }
  if (step == StepChange::Factor) counts.add(Approximation::WeightFactor);
  if (spikeCanBeReplaced(connection, ends.source)) counts.add(Approximation::ReplacedSpike);
  // Only a spike that has to count down draws a random number.
  if (transport < kEveryStepTaken && connection.delay >= 1) {
    counts.add(Approximation::RandomTransport);
  }
  // A spike sent in step t arrives in step t + delay and can make its
  // target fire in step t + delay + 1; the neuron integrates an input in the
  // step it arrives and fires in that step, so the edge takes one step more.
  return EdgeValues{connection.weight, static_cast<double>(connection.delay) + 1.0};
}

}  // namespace zellnetz
