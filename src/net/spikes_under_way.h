// The spikes on their way along the connections, in both of their forms, with one owner.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/wrapping.h"

namespace zellnetz {

// A spike on its way along connection `connection` to cell `target`, due
// when `transit` counts down to 1.
struct SpikeUnderWay {
  std::uint32_t connection;
  std::int32_t transit;
  std::uint32_t target;
};

// The countdown that a firing gives the spike on a connection of `delay`,
// after `transportPhases` transport phases in which every countdown step was
// taken (the phase of the firing's own step is number 0); 0 when the spike
// has arrived or the delay started none. A new spike counts down from
// delay + 1 as a 32-bit counter: a delay of INT32_MAX starts INT32_MIN, one
// below -1 a negative countdown that runs for 2^32 steps.
constexpr std::int32_t countdownAfter(std::int32_t delay, std::int32_t transportPhases) {
  if (transportPhases == 0) return wrappingAdd(delay, 1);
  return delay >= transportPhases ? wrappingAdd(delay, 1 - std::int64_t{transportPhases}) : 0;
}

// All spikes that one firing of `cell` started, kept as one record instead
// of one per connection: the spike on an outgoing connection of delay d
// arrives in the transport phase numbered d after the firing.
struct FiringUnderWay {
  std::uint32_t cell;
  std::int32_t transportPhases;

  std::int32_t countdown(std::int32_t delay) const {
    return countdownAfter(delay, transportPhases);
  }
};

// What the store reads of the net: each cell's first connection (cellCount
// + 1 entries, the last the number of connections) and the connections'
// delays and targets.
struct ConnectionLayout {
  std::span<const std::uint32_t> firstOutput;
  std::span<const std::int32_t> delays;
  std::span<const std::int32_t> targets;
};

// Buffers that starting spikes merges into; they mean nothing between calls.
struct SpikeMergeBuffers {
  std::vector<SpikeUnderWay> spikes;
  std::vector<FiringUnderWay> firings;
};

// The one record of every connection's countdown. A spike waits either per
// connection (its own countdown) or, while every countdown step is taken, as
// part of the record of the firing that started it. Invariants, which
// brokenInvariant() checks: spikes per connection ascend by connection, at
// most one per connection, none with countdown 0 and each with its
// connection's target; firings ascend by cell, at most one per cell, only
// while firings are kept, each with a spike still under way; no connection
// has a spike in both forms.
class SpikesUnderWay {
 public:
  std::span<const SpikeUnderWay> perConnection() const { return perConnection_; }
  std::span<const FiringUnderWay> firings() const { return firings_; }
  bool empty() const { return perConnection_.empty() && firings_.empty(); }

  // The countdown of the spike on `connection`, 0 when there is none.
  std::int32_t transit(std::uint32_t connection, const ConnectionLayout& layout) const;
  // The first invariant that does not hold, in words; empty when all hold.
  std::string brokenInvariant(const ConnectionLayout& layout) const;

  // A spike of a net built with countdowns; connections ascending.
  void addBuilt(const SpikeUnderWay& spike);

  // Whether new firings are kept as one record each. Keeping them needs
  // every delay to be -1 or more and below the largest 32-bit number.
  bool keepsFirings() const { return keepsFirings_; }
  // Switches to keeping firings if the delays allow it; true when it does.
  bool keepFiringsIfDelaysAllow(std::span<const std::int32_t> delays);
  // Turns the firings under way into spikes per connection and keeps new
  // ones that way.
  void keepSpikesPerConnection(const ConnectionLayout& layout);

  // Each cell of `fired` (ascending) replaces the spikes on all its
  // connections with new ones.
  void start(std::span<const std::uint32_t> fired, const ConnectionLayout& layout,
             SpikeMergeBuffers& buffers);

  // The spikes per connection and the firings after a transport phase,
  // built by the caller in a buffer of its own; the store takes them and
  // hands its old ones back in the same buffer.
  void replacePerConnection(std::vector<SpikeUnderWay>& next) { perConnection_.swap(next); }
  void replaceFirings(std::vector<FiringUnderWay>& next) { firings_.swap(next); }

 private:
  void replaceSpikesPerConnection(std::span<const std::uint32_t> fired,
                                  const ConnectionLayout& layout,
                                  std::vector<SpikeUnderWay>& merged, bool withNewSpikes);
  void replaceFiringRecords(std::span<const std::uint32_t> fired,
                            std::vector<FiringUnderWay>& merged);

  std::vector<SpikeUnderWay> perConnection_;
  std::vector<FiringUnderWay> firings_;
  bool keepsFirings_ = false;
  bool delaysForbidFirings_ = false;
};

}  // namespace zellnetz
