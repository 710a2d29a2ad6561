#pragma once

#include <cstdint>

#include "engine/random.h"
#include "net/edition.h"
#include "net/net.h"

namespace zellnetz {

// Third phase of a step: spikes under way move on (each countdown step taken
// when a draw below 100 is not above `transport`), arrivals learn and add
// their weight to the receiving cells.
void deliverSpikes(Net& net, std::int32_t timeStep, std::int32_t transport, Random& random,
                   const Edition& edition);

}  // namespace zellnetz
