// Merging the spikes of this step's firing cells into the list under way.
#include "engine/spike_start.h"

#include <vector>

#include "net/wrapping.h"

namespace zellnetz {

void startSpikes(Net& net, std::span<const std::uint32_t> fired,
                 std::vector<SpikeUnderWay>& merged) {
  if (fired.empty()) return;
  std::vector<SpikeUnderWay>& underWay = net.spikesUnderWay();
  const std::span<const std::int32_t> delays = net.delays();
  const std::span<const std::int32_t> targets = net.targets();
  merged.clear();
  merged.reserve(underWay.size() + fired.size() * 8);
  auto old = underWay.begin();
  for (const std::uint32_t cell : fired) {
    const ConnectionRange range = net.outputs(cell);
    while (old != underWay.end() && old->connection < range.first) merged.push_back(*old++);
    // Spikes still under way on these connections are replaced.
    while (old != underWay.end() && old->connection < range.end) ++old;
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
