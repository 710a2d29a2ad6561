// Putting the spikes of this step's firing cells under way.
#include "engine/spike_start.h"

namespace zellnetz {

void startSpikes(Net& net, std::span<const std::uint32_t> fired, StepScratch& scratch) {
  net.spikes().start(fired, net.layout(), scratch.merge);
}

}  // namespace zellnetz
