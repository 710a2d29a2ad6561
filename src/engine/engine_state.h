#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/weight_scaling.h"
#include "net/net.h"

namespace zellnetz {

// A connection with a spike under way and its countdown.
struct SpikeUnderWay {
  std::uint32_t connection;
  std::int32_t transit;
};

// What the step phases keep beside a net so that a step visits only the
// work it has: the spikes under way in walk order, the weights as one
// compact array, the weight factors that change them each step, and for
// each cell the outgoing connections whose weight change needs the target's
// state.
//
// The countdowns and weights live here and not in the connections: a
// connection listed here has its true `transit` in the list, every other
// connection has 0 in the net; every connection's true `weight` is in
// weights(). The net catches up (writeBack) when someone reads it.
class EngineState final : public NetCompanion {
 public:
  // The state attached to `net`, built from the net as it stands when the
  // net has none (first step, or after someone changed the connections).
  static EngineState& of(Net& net);

  void writeBack(std::span<TVerbindung> connections) override;

  // The weight of every connection, by connection index.
  std::span<double> weights() { return weights_; }

  // Outgoing connections of `cell` whose per-step weight change reads the
  // target's state: those to cells with a plasticity step that is not 0 or
  // more. Their change happens when the walk reaches `cell`.
  std::span<const std::uint32_t> targetRuleWork(std::size_t cell) const {
    return {targetRuleWork_.data() + targetRuleWorkStart_[cell],
            targetRuleWork_.data() + targetRuleWorkStart_[cell + 1]};
  }

  // Every other per-step weight change is w × factor, which reads nothing
  // that the cell walk changes, so it can be made for all cells at once.
  // Weight factors of exactly 1.0 are left out.
  void scaleWeights() { scaling_.apply(weights_); }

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
  std::vector<double> weights_;
  WeightScaling scaling_;
  std::vector<std::uint32_t> targetRuleWork_;
  std::vector<std::uint32_t> targetRuleWorkStart_;
};

}  // namespace zellnetz
