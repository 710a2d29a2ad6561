#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// A connection with a spike under way and its countdown.
struct SpikeUnderWay {
  std::uint32_t connection;
  std::int32_t transit;
};

// What the step phases keep beside a net so that a step visits only the
// work it has: the spikes under way in walk order, and for each cell the
// outgoing connections whose weight can change in a step.
//
// The countdowns live here and not in the connections: a connection listed
// here has its true `transit` in the list, every other connection has 0 in
// the net. The net catches up (writeBack) when someone reads it.
class EngineState final : public NetCompanion {
 public:
  // The state attached to `net`, built from the net as it stands when the
  // net has none (first step, or after someone changed the connections).
  static EngineState& of(Net& net);

  void writeBack(std::span<TVerbindung> connections) override;

  // Outgoing connections of `cell` that the per-step weight change must
  // visit: all but those where it multiplies by exactly 1.0.
  std::span<const std::uint32_t> weightWork(std::size_t cell) const {
    return {weightWork_.data() + weightWorkStart_[cell],
            weightWork_.data() + weightWorkStart_[cell + 1]};
  }

  // A cell fired in this step's cell walk; cells are noted in list order.
  void noteFiring(std::uint32_t cell) { fired_.push_back(cell); }

  // A firing replaces the spikes on all of the cell's connections with new
  // ones (delay + 1; 0 for an unset delay). Merges the cells noted since the
  // last call into the list, keeping it in walk order.
  void startSpikes(const Net& net, std::span<TVerbindung> connections);

  std::vector<SpikeUnderWay>& underWay() { return underWay_; }

 private:
  explicit EngineState(Net& net);

  std::vector<SpikeUnderWay> underWay_;  // ascending connection index
  std::vector<SpikeUnderWay> merged_;    // reused buffer of startSpikes
  std::vector<std::uint32_t> fired_;
  std::vector<std::int32_t> startTransit_;  // per connection: delay + 1, wrapped
  std::vector<std::uint32_t> weightWork_;
  std::vector<std::uint32_t> weightWorkStart_;
};

}  // namespace zellnetz
