// Due spikes arriving at their target cells, in the order given.
#include "engine/arrivals.h"

#include <cstddef>
#include <cstdint>

namespace zellnetz {

namespace {

// An arrival reads and writes the connection's weight and arrival record and
// its target cell, and reads the connection's learning rule.
class Arrivals {
 public:
  Arrivals(Net& net, const TransportStep& step)
      : weights_(net.weights()),
        records_(net.arrivalRecords()),
        rules_(net.learningRules()),
        cells_(net.cells()),
        timeStep_(step.timeStep),
        resetsPlasticity_(step.resetsPlasticityOnArrival) {}

  // Asks for the cache lines of a coming arrival ahead of time.
  void prepare(const SpikeUnderWay& spike) const {
    __builtin_prefetch(&cells_[spike.target], 1);
    __builtin_prefetch(&weights_[spike.connection], 1);
    __builtin_prefetch(&records_[spike.connection], 1);
  }

  void arrive(const SpikeUnderWay& spike) {
    Cell& target = cells_[spike.target];
    if (target.refractoryCount != 0) return;  // lost at a refractory cell
    const std::uint32_t k = spike.connection;
    ArrivalRecord& record = records_[k];
    const LearningRule& rule = rules_[record.learningRule];
    record.lastArrival = timeStep_;
    double weight = learn(weights_[k], rule, target);
    // Later arrivals at the same cell in this walk learn with the reset value.
    if (resetsPlasticity_ && target.plasticityStep > 0) target.plasticity = target.plasticityBase;
    if (weight > rule.maxWeight) weight = rule.maxWeight;
    weights_[k] = weight;
    target.potential = target.potential + weight;
    if (target.potential <= -target.threshold) target.potential = -target.threshold;
  }

 private:
  static double learn(double weight, const LearningRule& rule, const Cell& target) {
    if (rule.learnIncrement != kUnsetReal) return weight + rule.learnIncrement * target.plasticity;
    if (weight > 0) return weight + (rule.maxWeight - weight) * target.plasticity;
    return weight;
  }

  std::span<double> weights_;
  std::span<ArrivalRecord> records_;
  std::span<const LearningRule> rules_;
  std::span<Cell> cells_;
  std::int32_t timeStep_;
  bool resetsPlasticity_;
};

// How far ahead in the list arrivals ask for their cache lines.
constexpr std::size_t kPrefetchDistance = 12;

}  // namespace

void arrive(Net& net, const TransportStep& step, std::span<const SpikeUnderWay> due) {
  // Arrivals are applied one by one in walk order; the floor of the potential
  // after each one makes the result depend on that order.
  Arrivals arrivals(net, step);
  const std::size_t count = due.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count) arrivals.prepare(due[i + kPrefetchDistance]);
    arrivals.arrive(due[i]);
  }
}

}  // namespace zellnetz
