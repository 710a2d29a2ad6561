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

void learn(const TVerbindung& connection, double& weight, const TZelle& target) {
  if (connection.learnIncrement != kUnsetReal) {
    weight = weight + connection.learnIncrement * target.plasticity;
  } else if (weight > 0) {
    weight = weight + (connection.maxWeight - weight) * target.plasticity;
  }
}

// `weight` is the connection's weight as the engine keeps it.
void arrive(TVerbindung& connection, double& weight, TZelle& target, std::int32_t timeStep,
            const Edition& edition) {
  connection.transit = 0;
  if (target.refractoryCount != 0) return;  // lost at a refractory cell
  connection.lastArrival = timeStep;
  learn(connection, weight, target);
  // Later arrivals at the same cell in this walk learn with the reset value.
  if (edition.resetsPlasticityOnArrival && target.plasticityStep > 0) {
    target.plasticity = target.plasticityBase;
  }
  if (weight > connection.maxWeight) weight = connection.maxWeight;
  target.potential = target.potential + weight;
  if (target.potential <= -target.threshold) target.potential = -target.threshold;
}

}  // namespace

void deliverSpikes(Net& net, std::int32_t timeStep, std::int32_t transport, Random& random,
                   const Edition& edition) {
  EngineState& state = EngineState::of(net);
  std::vector<TZelle>& cells = net.cells();
  const std::span<TVerbindung> connections = net.connectionsAsStored();
  std::vector<SpikeUnderWay>& underWay = state.underWay();
  const std::span<double> weights = state.weights();
  // Every draw is below 100, so from 99 on each countdown step is taken
  // whatever is drawn: the draws are only counted and the seed moved on.
  const bool everyStepTaken = transport >= 99;
  std::uint64_t skippedDraws = 0;
  std::size_t kept = 0;
  // Arrivals are applied one by one in walk order; the floor of the potential
  // after each one makes the result depend on that order.
  for (SpikeUnderWay spike : underWay) {
    if (spike.transit == 1) {
      TVerbindung& connection = connections[spike.connection];
      assert(connection.target != kNoCell);
      arrive(connection, weights[spike.connection],
             cells[static_cast<std::size_t>(connection.target)], timeStep, edition);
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
