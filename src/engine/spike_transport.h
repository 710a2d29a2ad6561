// The third phase of a step: spikes move on, arrive, learn and add their weight.
#pragma once

#include <cstdint>

#include "engine/random.h"
#include "engine/step_scratch.h"
#include "engine/step_split.h"
#include "net/net.h"

namespace zellnetz {

// What the transport phase needs to know besides the net.
struct TransportStep {
  std::int32_t timeStep;
  // A countdown step is taken when a draw below kDrawRange is not above this.
  std::int32_t transport;
  // An arrival resets the target's plasticity (full edition).
  bool resetsPlasticityOnArrival;
};

// Spikes under way move on; those due arrive in walk order, learn and add
// their weight to the receiving cells. `scratch` holds buffers reused from
// step to step.
void deliverSpikes(Net& net, const TransportStep& transport, Random& random, StepScratch& scratch);

// The same with buffers of its own, for a single step.
inline void deliverSpikes(Net& net, const TransportStep& transport, Random& random) {
  StepScratch scratch;
  deliverSpikes(net, transport, random, scratch);
}

// The same, split among the parts of `step`, with the bits of one thread.
void deliverSpikesInParts(Net& net, const StepInParts& step, const TransportStep& transport,
                          Random& random, StepScratch& scratch);

}  // namespace zellnetz
