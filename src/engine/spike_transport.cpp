#include "engine/spike_transport.h"

#include <cassert>

#include "engine/engine_state.h"
#include "engine/random_skip.h"

namespace zellnetz {

namespace {

// A negative countdown runs on and wraps as a 32-bit counter would.
std::int32_t wrappedDecrement(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - 1u);
}

// An arrival reads and writes only the engine's arrays and its target
// cell; the connection itself catches up when the net is read.
class Arrivals {
 public:
  Arrivals(EngineState& state, std::vector<Cell>& cells, std::int32_t timeStep,
           const Edition& edition)
      : weights_(state.weights()),
        lastArrivals_(state.lastArrivals()),
        learnIncrements_(state.learnIncrements()),
        maxWeights_(state.maxWeights()),
        cells_(cells),
        timeStep_(timeStep),
        resetsPlasticity_(edition.resetsPlasticityOnArrival) {}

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
  std::vector<Cell>& cells_;
  std::int32_t timeStep_;
  bool resetsPlasticity_;
};

}  // namespace

void deliverSpikes(Net& net, std::int32_t timeStep, std::int32_t transport, Random& random,
                   const Edition& edition) {
  EngineState& state = EngineState::of(net);
  Arrivals arrivals(state, net.cells(), timeStep, edition);
  std::vector<SpikeUnderWay>& underWay = state.underWay();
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
      spike.transit = wrappedDecrement(spike.transit);
    } else if (static_cast<std::int64_t>(random.below(100)) <= transport) {
      spike.transit = wrappedDecrement(spike.transit);
    }
    underWay[kept++] = spike;
  }
  underWay.resize(kept);
  if (skippedDraws != 0) random.setSeed(skipDraws(random.seed(), skippedDraws));
  net.markConnectionsBehind();
}

}  // namespace zellnetz
