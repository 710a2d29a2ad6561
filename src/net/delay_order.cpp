// Sorting each cell's outgoing connections by delay, and finding a delay's run.
#include "net/delay_order.h"

#include <algorithm>
#include <array>
#include <limits>

#include "net/huge_pages.h"

namespace zellnetz {

namespace {

// 65,536, the number of distinct offsets (0 to 65,535) that two bytes can hold.
constexpr std::size_t kLargestCellFanOut =
    std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;

// The delay moved to an unsigned range that keeps its order.
std::uint64_t orderedKey(std::int32_t delay) {
  // Flipping the sign bit puts negative delays below the others: -1 becomes 0x7FFFFFFF and 0
  // becomes 0x80000000.
  return static_cast<std::uint32_t>(delay) ^ 0x80000000u;
}

}  // namespace

DelayOrder::DelayOrder(std::span<const std::uint32_t> firstOutput,
                       std::span<const std::int32_t> delays) {
  if (delays.empty() || firstOutput.size() < 2) return;
  const std::size_t cellCount = firstOutput.size() - 1;
  // Checked for all cells before anything is allocated: one cell with too many connections leaves
  // the whole order empty, which empty() reports to callers.
  for (std::size_t cell = 0; cell < cellCount; ++cell) {
    if (firstOutput[cell + 1] - firstOutput[cell] > kLargestCellFanOut) return;
  }
  // Reserved first, so that the huge page advice is given before resize touches the memory.
  reserveLarge(offsets_, delays.size());
  offsets_.resize(delays.size());
  smallDelayBounds_.resize(cellCount * kBoundsPerCell);
  // Shared by all cells so that its storage is reused from one sort to the next.
  std::vector<std::uint64_t> keys;
  for (std::size_t cell = 0; cell < cellCount; ++cell) {
    const std::uint32_t first = firstOutput[cell];
    const std::uint32_t end = firstOutput[cell + 1];
    std::uint16_t* const bounds = smallDelayBounds_.data() + cell * kBoundsPerCell;
    if (!orderBySmallDelays(first, end, delays, bounds))
      orderBySorting(first, end, delays, bounds, keys);
  }
}

// Most nets have only small delays: counting them places each connection
// at once, ties in list order.
bool DelayOrder::orderBySmallDelays(std::uint32_t first, std::uint32_t end,
                                    std::span<const std::int32_t> delays, std::uint16_t* bounds) {
  // Each delay is counted one slot higher, so that the running sums turn placeOf[d] into the
  // number of delays below d, the place where d's run begins. Delays 2, 0, 2, 1 give the starts 0,
  // 1, 2 for delays 0, 1, 2 and the offsets 1, 3, 0, 2.
  std::array<std::uint32_t, kSmallDelays + 1> placeOf{};
  for (std::uint32_t k = first; k < end; ++k) {
    const std::int32_t delay = delays[k];
    if (delay < 0 || delay >= kSmallDelays) return false;
    ++placeOf[static_cast<std::size_t>(delay) + 1];
  }
  for (std::size_t d = 1; d <= kSmallDelays; ++d) placeOf[d] += placeOf[d - 1];
  // A cell of exactly 65,536 connections may not fit its bounds in two
  // bytes; runOf and countAtMaximumDelay search its order instead.
  for (std::size_t d = 0; d <= kSmallDelays; ++d)
    bounds[d] = static_cast<std::uint16_t>(placeOf[d]);
  bounds[kSmallDelays + 1] = 0;
  // Advances placeOf as it fills each run, so the bounds had to be copied before this loop.
  for (std::uint32_t k = first; k < end; ++k) {
    const auto delay = static_cast<std::size_t>(delays[k]);
    offsets_[first + placeOf[delay]++] = static_cast<std::uint16_t>(k - first);
  }
  return true;
}

void DelayOrder::orderBySorting(std::uint32_t first, std::uint32_t end,
                                std::span<const std::int32_t> delays, std::uint16_t* bounds,
                                std::vector<std::uint64_t>& keys) {
  // The delay above the offset: one sort of distinct keys gives the order
  // with ties in list order.
  keys.clear();
  for (std::uint32_t k = first; k < end; ++k) {
    // The offset is below 65,536 and so fits the low 16 bits without touching the delay.
    keys.push_back(orderedKey(delays[k]) << 16 | (k - first));
  }
  if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    offsets_[first + i] = static_cast<std::uint16_t>(keys[i] & 0xFFFFu);
  }
  // A key with offset 0 is the smallest for its delay, so lower_bound finds the first connection
  // with delay d or more. Negative delays sort before that, so bounds[0] can be above 0 here.
  for (std::int32_t d = 0; d <= kSmallDelays; ++d) {
    const auto place =
        std::lower_bound(keys.begin(), keys.end(), orderedKey(d) << 16) - keys.begin();
    bounds[d] = static_cast<std::uint16_t>(place);
  }
  const auto atMaximum = std::lower_bound(
      keys.begin(), keys.end(), orderedKey(std::numeric_limits<std::int32_t>::max()) << 16);
  bounds[kSmallDelays + 1] = static_cast<std::uint16_t>(keys.end() - atMaximum);
}

// The returned span points into offsets_ and holds only while this object lives unchanged. In the
// example of delays 2, 0, 2, 1, delay 2 has the bounds 2 and 4: the run is the offsets 0 and 2,
// and no connection is longer.
DelayRun DelayOrder::runOf(std::size_t cell, std::uint32_t first, std::uint32_t end,
                           std::int32_t delay, std::span<const std::int32_t> delays) const {
  const std::uint16_t* const begin = offsets_.data() + first;
  const std::uint16_t* const stop = offsets_.data() + end;
  const std::size_t count = end - first;
  // A full cell of 65,536 is kept out because that count would wrap to 0 in a two-byte bound.
  if (delay >= 0 && delay < kSmallDelays && count < kLargestCellFanOut) {
    const std::uint16_t* const bounds = smallDelayBounds_.data() + cell * kBoundsPerCell;
    const std::size_t runEnd = bounds[delay + 1];
    return {{begin + bounds[delay], begin + runEnd}, count - runEnd};
  }
  const std::int32_t* const cellDelays = delays.data() + first;
  // Binary search for the start of the run, then a linear walk to its end. An absent delay gives
  // an empty run, with `longer` still correct.
  const std::uint16_t* const runBegin = std::partition_point(
      begin, stop, [&](std::uint16_t offset) { return cellDelays[offset] < delay; });
  const std::uint16_t* runEnd = runBegin;
  while (runEnd != stop && cellDelays[*runEnd] == delay) ++runEnd;
  return {{runBegin, runEnd}, static_cast<std::size_t>(stop - runEnd)};
}

std::size_t DelayOrder::countAtMaximumDelay(std::size_t cell, std::uint32_t first,
                                            std::uint32_t end,
                                            std::span<const std::int32_t> delays) const {
  if (end - first < kLargestCellFanOut)
    return smallDelayBounds_[cell * kBoundsPerCell + kSmallDelays + 1];
  std::size_t count = 0;
  // The largest delays stand last, so counting backwards can stop at the first smaller one. i is
  // an index into offsets_, whose entries are relative to the cell, hence the added `first`.
  for (std::uint32_t i = end; i > first; --i) {
    if (delays[first + offsets_[i - 1]] != std::numeric_limits<std::int32_t>::max()) break;
    ++count;
  }
  return count;
}

}  // namespace zellnetz
