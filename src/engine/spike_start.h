// Firing cells put new spikes on their connections.
#pragma once

#include <cstdint>
#include <span>

#include "engine/step_scratch.h"
#include "net/net.h"

namespace zellnetz {

// Each cell of `fired` (ascending list indices) replaces the spikes on all
// its connections with new ones of countdown delay + 1 (0 for an unset
// delay, which leaves the connection without one). The spikes under way
// stay in walk order; when the net keeps firings, each firing is kept as
// one record instead.
// `scratch` provides the buffers for the merge.
void startSpikes(Net& net, std::span<const std::uint32_t> fired, StepScratch& scratch);

}  // namespace zellnetz
