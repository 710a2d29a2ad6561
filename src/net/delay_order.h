// Each cell's outgoing connections ordered by delay, so that the spikes of
// one firing that arrive in the same step are found as one run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zellnetz {

// The outgoing connections of one cell whose delay equals some value: a run
// of the cell's connections in delay order, each given by its offset from
// the cell's first connection, ascending (list order); and how many of the
// cell's connections have a larger delay.
struct DelayRun {
  std::span<const std::uint16_t> offsets;
  std::size_t longer = 0;
};

// For every cell its outgoing connections sorted by delay, ties in list
// order, as 2-byte offsets from the cell's first connection, and where the
// runs of the small delays begin. Kept only when every cell has at most
// 65,536 outgoing connections; otherwise empty, and a caller walks the
// connections themselves.
class DelayOrder {
 public:
  // Delays 0 … kSmallDelays - 1 find their run in a table of the cell's own;
  // other delays search the cell's order.
  static constexpr std::int32_t kSmallDelays = 8;

  DelayOrder() = default;
  // firstOutput: each cell's first connection, cellCount + 1 entries, the
  // last the number of connections; delays by connection index.
  DelayOrder(std::span<const std::uint32_t> firstOutput, std::span<const std::int32_t> delays);

  bool empty() const { return offsets_.empty(); }

  // The connections first … end - 1 of `cell` whose delay is `delay`. The
  // order must not be empty.
  DelayRun runOf(std::size_t cell, std::uint32_t first, std::uint32_t end, std::int32_t delay,
                 std::span<const std::int32_t> delays) const;

  // How many of the connections first … end - 1 of `cell` have the largest
  // delay an int32 holds (they stand at the end of the cell's order).
  std::size_t countAtMaximumDelay(std::size_t cell, std::uint32_t first, std::uint32_t end,
                                  std::span<const std::int32_t> delays) const;

 private:
  static constexpr std::size_t kBoundsPerCell = kSmallDelays + 2;

  // The order and bounds of the connections first … end - 1 of one cell:
  // by counting when every delay is small (false, nothing written, when
  // one is not), else by sorting.
  bool orderBySmallDelays(std::uint32_t first, std::uint32_t end,
                          std::span<const std::int32_t> delays, std::uint16_t* bounds);
  void orderBySorting(std::uint32_t first, std::uint32_t end, std::span<const std::int32_t> delays,
                      std::uint16_t* bounds, std::vector<std::uint64_t>& keys);

  std::vector<std::uint16_t> offsets_;  // by connection index, per cell
  // Per cell: entry d (0 … kSmallDelays) is the place in the cell's order
  // of its first connection whose delay is d or more, the entry after them
  // the count at the largest delay (all unused for a cell of 65,536).
  std::vector<std::uint16_t> smallDelayBounds_;
};

}  // namespace zellnetz
