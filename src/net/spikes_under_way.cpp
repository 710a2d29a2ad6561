// The spikes under way: starting them, reading one countdown, switching forms, checking.
#include "net/spikes_under_way.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace zellnetz {

namespace {

// A half-open range of connection indexes; first equals end for a cell without outgoing
// connections.
struct Outputs {
  std::uint32_t first;
  std::uint32_t end;
};

// Reading entry cell + 1 is valid for the last cell too, because firstOutput closes with the
// number of connections.
Outputs outputsOf(const ConnectionLayout& layout, std::uint32_t cell) {
  return {layout.firstOutput[cell], layout.firstOutput[cell + 1]};
}

// The cell whose outgoing connections include `connection`: the last cell
// whose first output is at or before it.
std::uint32_t ownerOf(const ConnectionLayout& layout, std::uint32_t connection) {
  // The closing entry is left out of the search, so the result is a cell at most. Cells without
  // outputs share their first index with the next cell, and upper_bound passes all of them: with
  // firstOutput {0, 2, 2, 5} and connection 2 it stops at position 3, which gives cell 2 and not
  // the empty cell 1.
  const auto after =
      std::upper_bound(layout.firstOutput.begin(), layout.firstOutput.end() - 1, connection);
  return static_cast<std::uint32_t>(after - layout.firstOutput.begin() - 1);
}

const auto kByConnection = [](const SpikeUnderWay& spike, std::uint32_t index) {
  return spike.connection < index;
};

}  // namespace

// Looks for a spike of the connection's own first, then for a firing of the cell that owns the
// connection. No connection has a spike in both forms, so the first hit is the only one. Both
// searches are binary and rely on the ascending order of the two lists.
std::int32_t SpikesUnderWay::transit(std::uint32_t connection,
                                     const ConnectionLayout& layout) const {
  const auto it =
      std::lower_bound(perConnection_.begin(), perConnection_.end(), connection, kByConnection);
  if (it != perConnection_.end() && it->connection == connection) return it->transit;
  if (firings_.empty()) return 0;
  const std::uint32_t owner = ownerOf(layout, connection);
  const auto firing =
      std::lower_bound(firings_.begin(), firings_.end(), owner,
                       [](const FiringUnderWay& f, std::uint32_t cell) { return f.cell < cell; });
  if (firing == firings_.end() || firing->cell != owner) return 0;
  // The record outlives its shorter delays, so this can still be 0: after 2 transport phases a
  // delay of 3 has countdown 2, while a delay of 1 has already arrived.
  return firing->countdown(layout.delays[connection]);
}

// The order of the checks matters: an index is tested against its bound before it is used on the
// layout, and the spikes are known to ascend before the second loop searches them.
std::string SpikesUnderWay::brokenInvariant(const ConnectionLayout& layout) const {
  const std::size_t connections = layout.delays.size();
  const std::size_t cells = layout.firstOutput.size() - 1;
  for (std::size_t i = 0; i < perConnection_.size(); ++i) {
    const SpikeUnderWay& spike = perConnection_[i];
    if (spike.connection >= connections) return "a spike on a connection that does not exist";
    if (i > 0 && perConnection_[i - 1].connection >= spike.connection)
      return "spikes per connection not strictly ascending";
    if (spike.transit == 0) return "a spike with countdown 0";
    if (static_cast<std::int32_t>(spike.target) != layout.targets[spike.connection])
      return "a spike with another target than its connection";
  }
  if (!keepsFirings_ && !firings_.empty()) return "firings while spikes are kept per connection";
  for (std::size_t i = 0; i < firings_.size(); ++i) {
    const FiringUnderWay& firing = firings_[i];
    if (firing.cell >= cells) return "a firing of a cell that does not exist";
    if (i > 0 && firings_[i - 1].cell >= firing.cell) return "firings not strictly ascending";
    const Outputs range = outputsOf(layout, firing.cell);
    bool carries = false;
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      // A connection that this firing no longer serves may have a spike of its own without
      // conflict.
      if (firing.countdown(layout.delays[k]) == 0) continue;
      carries = true;
      const auto it =
          std::lower_bound(perConnection_.begin(), perConnection_.end(), k, kByConnection);
      if (it != perConnection_.end() && it->connection == k)
        return "a connection with a spike in both forms";
    }
    if (!carries) return "a firing without a spike under way";
  }
  return {};
}

// Appends unchecked, so the ascending order that the searches and merges need is up to the caller.
void SpikesUnderWay::addBuilt(const SpikeUnderWay& spike) { perConnection_.push_back(spike); }

// The outcome of the scan is remembered either way, so later calls don't look at the delays again
// until keepSpikesPerConnection() clears both flags. Without connections the firings are kept.
bool SpikesUnderWay::keepFiringsIfDelaysAllow(std::span<const std::int32_t> delays) {
  if (keepsFirings_ || delaysForbidFirings_) return keepsFirings_;
  const bool allowed = std::all_of(delays.begin(), delays.end(), [](std::int32_t delay) {
    // A delay of -1 starts no spike in either form. A delay of -3 would start at -2, but from the
    // next phase on a firing record gives 0 for it, where a counter per connection would run on.
    // The largest value is excluded because adding 1 wraps it to a negative countdown.
    return delay >= -1 && delay < std::numeric_limits<std::int32_t>::max();
  });
  keepsFirings_ = allowed;
  delaysForbidFirings_ = !allowed;
  return keepsFirings_;
}

// The spikes taken from the firings come out ascending by connection, since the firings ascend by
// cell and so do the cells' ranges; the merge below needs that.
void SpikesUnderWay::keepSpikesPerConnection(const ConnectionLayout& layout) {
  std::vector<SpikeUnderWay> fromFirings;
  for (const FiringUnderWay& firing : firings_) {
    const Outputs range = outputsOf(layout, firing.cell);
    for (std::uint32_t index = range.first; index < range.end; ++index) {
      const std::int32_t transit = firing.countdown(layout.delays[index]);
      if (transit != 0) {
        fromFirings.push_back({index, transit, static_cast<std::uint32_t>(layout.targets[index])});
      }
    }
  }
  std::vector<SpikeUnderWay> merged;
  merged.reserve(perConnection_.size() + fromFirings.size());
  // The two lists share no connection, so the merged one ascends strictly.
  std::merge(perConnection_.begin(), perConnection_.end(), fromFirings.begin(), fromFirings.end(),
             std::back_inserter(merged), [](const SpikeUnderWay& a, const SpikeUnderWay& b) {
               return a.connection < b.connection;
             });
  perConnection_.swap(merged);
  firings_.clear();
  keepsFirings_ = false;
  // Cleared as well, so that the next request to keep firings scans the delays afresh.
  delaysForbidFirings_ = false;
}

void SpikesUnderWay::start(std::span<const std::uint32_t> fired, const ConnectionLayout& layout,
                           SpikeMergeBuffers& buffers) {
  if (fired.empty()) return;
  if (!keepsFirings_) {
    // No firings exist in this mode, so the spikes per connection are all there is to replace.
    replaceSpikesPerConnection(fired, layout, buffers.spikes, true);
    return;
  }
  // Spikes from before the net kept firings still wait per connection.
  if (!perConnection_.empty()) replaceSpikesPerConnection(fired, layout, buffers.spikes, false);
  // Runs after older spikes on the same connections are gone; otherwise a connection would have a
  // spike in both forms.
  replaceFiringRecords(fired, buffers.firings);
}

// Replaces the spikes under way on the fired cells' connections: with new
// ones per connection, or, with `withNewSpikes` false, with none.
void SpikesUnderWay::replaceSpikesPerConnection(std::span<const std::uint32_t> fired,
                                                const ConnectionLayout& layout,
                                                std::vector<SpikeUnderWay>& merged,
                                                bool withNewSpikes) {
  // An upper bound for the reservation: connections whose delay starts no spike are counted too.
  std::size_t started = 0;
  if (withNewSpikes) {
    for (const std::uint32_t cell : fired) {
      const Outputs range = outputsOf(layout, cell);
      started += range.end - range.first;
    }
  }
  merged.clear();
  merged.reserve(perConnection_.size() + started);
  // Only moves forward, which is why the fired cells must ascend.
  auto old = perConnection_.begin();
  for (const std::uint32_t cell : fired) {
    const Outputs range = outputsOf(layout, cell);
    // The spikes before this cell's connections are copied as one block;
    // those still under way on its connections are replaced.
    const auto before = std::lower_bound(old, perConnection_.end(), range.first, kByConnection);
    merged.insert(merged.end(), old, before);
    // Skips the old spikes on this cell's connections. With spikes on 1, 4, 5 and 9 and the range
    // 4 to 6, spike 1 is copied, 4 and 5 are dropped, and the next cell continues at 9.
    old = std::lower_bound(before, perConnection_.end(), range.end, kByConnection);
    if (!withNewSpikes) continue;
    for (std::uint32_t index = range.first; index < range.end; ++index) {
      // In phase 0 the countdown is delay + 1, so a delay of -1 yields 0 and its connection is
      // left without a spike.
      const std::int32_t transit = countdownAfter(layout.delays[index], 0);
      if (transit != 0) {
        merged.push_back({index, transit, static_cast<std::uint32_t>(layout.targets[index])});
      }
    }
  }
  merged.insert(merged.end(), old, perConnection_.end());
  // The caller's buffer receives the old list, whose memory the next call can reuse.
  perConnection_.swap(merged);
}

// Adds a record for each fired cell, in the place of the cell's earlier one.
void SpikesUnderWay::replaceFiringRecords(std::span<const std::uint32_t> fired,
                                          std::vector<FiringUnderWay>& merged) {
  merged.clear();
  merged.reserve(firings_.size() + fired.size());
  auto old = firings_.begin();
  for (const std::uint32_t cell : fired) {
    while (old != firings_.end() && old->cell < cell) merged.push_back(*old++);
    // The earlier record goes even if its longer delays were still running, because the new firing
    // replaces the spikes on all the cell's connections.
    if (old != firings_.end() && old->cell == cell) ++old;
    merged.push_back({cell, 0});
  }
  merged.insert(merged.end(), old, firings_.end());
  firings_.swap(merged);
}

}  // namespace zellnetz
