// The due spikes of firings kept as one record each: found by the net's delay order or by a walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// What taking the due spikes of some firings gave.
struct FiringsTaken {
  std::size_t due = 0;      // due spikes written
  std::uint64_t later = 0;  // spikes that stay under way
};

// How takeDueOfFirings finds the due spikes: by the net's delay order where
// the net keeps one (each due spike visited once), or by a walk over every
// connection of every firing (the same result, for nets without the order).
enum class DueSearch { ByDelayOrder, ByWalk };

// The due spikes of `firings`, written from `out` on in walk order (`out`
// has roomForDueOf the firings, or room for every connection of them when
// searching by walk); appends the firings that still carry a spike, one
// phase on, to `staying`.
FiringsTaken takeDueOfFirings(const Net& net, std::span<const FiringUnderWay> firings,
                              SpikeUnderWay* out, std::vector<FiringUnderWay>& staying,
                              DueSearch search = DueSearch::ByDelayOrder);

// The outgoing connections of `firings`, all together.
std::size_t connectionsOf(const Net& net, std::span<const FiringUnderWay> firings);

// The room that takeDueOfFirings (by its default search) needs for the due
// spikes of `firing`: exactly their number where the net keeps its delay
// order, else every connection of the firing.
std::size_t roomForDueOf(const Net& net, FiringUnderWay firing);
std::size_t roomForDueOf(const Net& net, std::span<const FiringUnderWay> firings);

}  // namespace zellnetz
