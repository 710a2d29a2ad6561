// Spike transport and learning on arrival.
#include "engine/spike_transport.h"

#include <cassert>

#include "engine/random_skip.h"
#include "net/wrapping.h"

namespace zellnetz {

namespace {

// An arrival reads and writes the connection's weight and arrival step and
// its target cell.
class Arrivals {
 public:
  Arrivals(Net& net, const TransportStep& step)
      : weights_(net.weights()),
        lastArrivals_(net.lastArrivals()),
        learnIncrements_(net.learnIncrements()),
        maxWeights_(net.maxWeights()),
        cells_(net.cells()),
        timeStep_(step.timeStep),
        resetsPlasticity_(step.resetsPlasticityOnArrival) {}

  void arrive(const SpikeUnderWay& spike) {
    Cell& target = cells_[spike.target];
    if (target.refractoryCount != 0) return;  // lost at a refractory cell
    const std::uint32_t k = spike.connection;
    lastArrivals_[k] = timeStep_;
    double weight = learn(weights_[k], learnIncrements_[k], maxWeights_[k], target);
    // Later arrivals at the same cell in this walk learn with the reset value.
    if (resetsPlasticity_ && target.plasticityStep > 0) target.plasticity = target.plasticityBase;
    if (weight > maxWeights_[k]) weight = maxWeights_[k];
    weights_[k] = weight;
    target.potential = target.potential + weight;
    if (target.potential <= -target.threshold) target.potential = -target.threshold;
  }

 private:
  static double learn(double weight, double learnIncrement, double maxWeight, const Cell& target) {
    if (learnIncrement != kUnsetReal) return weight + learnIncrement * target.plasticity;
    if (weight > 0) return weight + (maxWeight - weight) * target.plasticity;
    return weight;
  }

  std::span<double> weights_;
  std::span<std::int32_t> lastArrivals_;
  std::span<const double> learnIncrements_;
  std::span<const double> maxWeights_;
  std::span<Cell> cells_;
  std::int32_t timeStep_;
  bool resetsPlasticity_;
};

}  // namespace

void deliverSpikes(Net& net, const TransportStep& step, Random& random) {
  Arrivals arrivals(net, step);
  std::vector<SpikeUnderWay>& underWay = net.spikesUnderWay();
  const std::int32_t transport = step.transport;
  // Every draw is below 100, so from 99 on each countdown step is taken
  // whatever is drawn: the draws are only counted and the seed moved on.
  const bool everyStepTaken = transport >= 99;
  std::uint64_t skippedDraws = 0;
  std::size_t kept = 0;
  // Arrivals are applied one by one in walk order; the floor of the potential
  // after each one makes the result depend on that order.
  for (SpikeUnderWay spike : underWay) {
    if (spike.transit == 1) {
      arrivals.arrive(spike);
      continue;
    }
    // Drawn whatever `transport` is, so the random sequence depends only on
    // the net's history.
    if (everyStepTaken) {
      ++skippedDraws;
      spike.transit = wrappingAdd(spike.transit, -1);
    } else if (static_cast<std::int64_t>(random.below(100)) <= transport) {
      spike.transit = wrappingAdd(spike.transit, -1);
    }
    underWay[kept++] = spike;
  }
  underWay.resize(kept);
  if (skippedDraws != 0) random.setSeed(skipDraws(random.seed(), skippedDraws));
}

}  // namespace zellnetz
