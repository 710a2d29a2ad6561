// Merging the spikes of this step's firing cells into the list under way.
#include "engine/spike_start.h"

#include <algorithm>
#include <vector>

#include "net/wrapping.h"

namespace zellnetz {

void startSpikes(Net& net, std::span<const std::uint32_t> fired,
                 std::vector<SpikeUnderWay>& merged) {
  if (fired.empty()) return;
  std::vector<SpikeUnderWay>& underWay = net.spikesUnderWay();
  const std::span<const std::int32_t> delays = net.delays();
  const std::span<const std::int32_t> targets = net.targets();
  std::size_t started = 0;
  for (const std::uint32_t cell : fired) started += net.outputs(cell).size();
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

}  // namespace zellnetz
