// Merging the spikes of this step's firing cells into what is under way.
#include "engine/spike_start.h"

#include <algorithm>
#include <vector>

#include "net/wrapping.h"

namespace zellnetz {

namespace {

// Replaces the spikes under way on the fired cells' connections: with new
// ones per connection, or, with `withNewSpikes` false, with none.
void replaceSpikesPerConnection(Net& net, std::span<const std::uint32_t> fired,
                                std::vector<SpikeUnderWay>& merged, bool withNewSpikes) {
  std::vector<SpikeUnderWay>& underWay = net.spikesUnderWay();
  const std::span<const std::int32_t> delays = net.delays();
  const std::span<const std::int32_t> targets = net.targets();
  std::size_t started = 0;
  if (withNewSpikes) {
    for (const std::uint32_t cell : fired) started += net.outputs(cell).size();
  }
  merged.clear();
  merged.reserve(underWay.size() + started);
  const auto byConnection = [](const SpikeUnderWay& spike, std::uint32_t index) {
    return spike.connection < index;
  };
  auto old = underWay.begin();
  for (const std::uint32_t cell : fired) {
    const ConnectionRange range = net.outputs(cell);
    // The spikes before this cell's connections are copied as one block;
    // those still under way on its connections are replaced.
    const auto before = std::lower_bound(old, underWay.end(), range.first, byConnection);
    merged.insert(merged.end(), old, before);
    old = std::lower_bound(before, underWay.end(), range.end, byConnection);
    if (!withNewSpikes) continue;
    for (std::uint32_t index = range.first; index < range.end; ++index) {
      // delay + 1 as a 32-bit counter: INT32_MAX + 1 gives INT32_MIN.
      const std::int32_t transit = wrappingAdd(delays[index], 1);
      if (transit != 0) {
        merged.push_back({index, transit, static_cast<std::uint32_t>(targets[index])});
      }
    }
  }
  merged.insert(merged.end(), old, underWay.end());
  underWay.swap(merged);
}

// Adds a record for each fired cell, in the place of the cell's earlier one.
void replaceFirings(Net& net, std::span<const std::uint32_t> fired,
                    std::vector<FiringUnderWay>& merged) {
  std::vector<FiringUnderWay>& firings = net.firingsUnderWay();
  merged.clear();
  merged.reserve(firings.size() + fired.size());
  auto old = firings.begin();
  for (const std::uint32_t cell : fired) {
    while (old != firings.end() && old->cell < cell) merged.push_back(*old++);
    if (old != firings.end() && old->cell == cell) ++old;
    merged.push_back({cell, 0});
  }
  merged.insert(merged.end(), old, firings.end());
  firings.swap(merged);
}

}  // namespace

void startSpikes(Net& net, std::span<const std::uint32_t> fired, StepScratch& scratch) {
  if (fired.empty()) return;
  if (!net.keepsFirings()) {
    replaceSpikesPerConnection(net, fired, scratch.mergedSpikes, true);
    return;
  }
  // Spikes from before the net kept firings still wait per connection.
  if (!net.spikesUnderWay().empty()) {
    replaceSpikesPerConnection(net, fired, scratch.mergedSpikes, false);
  }
  replaceFirings(net, fired, scratch.mergedFirings);
}

}  // namespace zellnetz
