// Firing cells put new spikes on their connections.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// Each cell of `fired` (ascending list indices) replaces the spikes on all
// its connections with new ones of countdown delay + 1 (0 for an unset
// delay, which leaves the connection without one). The list of spikes under
// way stays in walk order.
// `merged` is scratch space.
void startSpikes(Net& net, std::span<const std::uint32_t> fired,
                 std::vector<SpikeUnderWay>& merged);

}  // namespace zellnetz
