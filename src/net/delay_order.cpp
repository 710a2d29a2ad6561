// Sorting each cell's outgoing connections by delay, and finding a delay's run.
#include "net/delay_order.h"

#include <algorithm>
#include <limits>

namespace zellnetz {

namespace {

constexpr std::size_t kLargestCellFanOut =
    std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;

}  // namespace

DelayOrder::DelayOrder(std::span<const std::uint32_t> firstOutput,
                       std::span<const std::int32_t> delays) {
  if (delays.empty() || firstOutput.size() < 2) return;
  for (std::size_t cell = 0; cell + 1 < firstOutput.size(); ++cell) {
    if (firstOutput[cell + 1] - firstOutput[cell] > kLargestCellFanOut) return;
  }
  offsets_.resize(delays.size());
  std::vector<std::uint64_t> keys;
  for (std::size_t cell = 0; cell + 1 < firstOutput.size(); ++cell) {
    const std::uint32_t first = firstOutput[cell];
    const std::uint32_t end = firstOutput[cell + 1];
    // Delay (moved to an unsigned range that keeps its order) above the
    // offset: one sort of distinct keys gives the order with ties in list
    // order.
    keys.clear();
    bool sorted = true;
    for (std::uint32_t k = first; k < end; ++k) {
      const auto delayKey =
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(delays[k]) ^ 0x80000000u);
      keys.push_back(delayKey << 16 | (k - first));
      if (keys.size() > 1 && keys[keys.size() - 2] > keys.back()) sorted = false;
    }
    if (!sorted) std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      offsets_[first + i] = static_cast<std::uint16_t>(keys[i] & 0xFFFFu);
    }
  }
}

DelayRun DelayOrder::runOf(std::uint32_t first, std::uint32_t end, std::int32_t delay,
                           std::span<const std::int32_t> delays) const {
  const std::uint16_t* const begin = offsets_.data() + first;
  const std::uint16_t* const stop = offsets_.data() + end;
  const std::int32_t* const cellDelays = delays.data() + first;
  const std::uint16_t* const runBegin = std::partition_point(
      begin, stop, [&](std::uint16_t offset) { return cellDelays[offset] < delay; });
  const std::uint16_t* runEnd = runBegin;
  while (runEnd != stop && cellDelays[*runEnd] == delay) ++runEnd;
  return {{runBegin, runEnd}, static_cast<std::size_t>(stop - runEnd)};
}

std::size_t DelayOrder::countAtMaximumDelay(std::uint32_t first, std::uint32_t end,
                                            std::span<const std::int32_t> delays) const {
  std::size_t count = 0;
  for (std::uint32_t i = end; i > first; --i) {
    if (delays[first + offsets_[i - 1]] != std::numeric_limits<std::int32_t>::max()) break;
    ++count;
  }
  return count;
}

}  // namespace zellnetz
