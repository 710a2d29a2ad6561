// The third phase of a step: spikes move on, arrive, learn and add their weight.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "net/net.h"

namespace zellnetz {

// What the transport phase needs to know besides the net.
struct TransportStep {
  std::int32_t timeStep;
  // A countdown step is taken when a draw below 100 is not above this.
  std::int32_t transport;
  // An arrival resets the target's plasticity (full edition).
  bool resetsPlasticityOnArrival;
};

// Spikes under way move on; those due arrive in walk order, learn and add
// their weight to the receiving cells.
// `due` is scratch space.
void deliverSpikes(Net& net, const TransportStep& step, Random& random,
                   std::vector<SpikeUnderWay>& due);

// The same with a buffer of its own, for a single step.
inline void deliverSpikes(Net& net, const TransportStep& step, Random& random) {
  std::vector<SpikeUnderWay> due;
  deliverSpikes(net, step, random, due);
}

}  // namespace zellnetz
