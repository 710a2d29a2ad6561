// Due spikes arrive at their target cells: they learn and add their weight.
#pragma once

#include <span>

#include "engine/spike_transport.h"
#include "net/net.h"

namespace zellnetz {

// The arrivals of `due`, one by one in that order: a spike at a refractory
// cell is lost; any other records its arrival, learns, adds its weight to
// the target, and the target's potential is floored at -threshold.
void arrive(Net& net, const TransportStep& step, std::span<const SpikeUnderWay> due);

}  // namespace zellnetz
