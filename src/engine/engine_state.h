#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/weight_scaling.h"
#include "net/net.h"

namespace zellnetz {

// A connection with a spike under way, its countdown, and the cell it goes
// to, so that an arrival need not load the connection to find its target.
struct SpikeUnderWay {
  std::uint32_t connection;
  std::int32_t transit;
  std::uint32_t target;
};

// What the step phases keep beside a net so that a step visits only the
// work it has: the spikes under way in walk order, the connection values
// that steps read and write as compact arrays by connection index, the
// weight factors that change the weights each step, and for each cell the
// outgoing connections whose weight change needs the target's state.
//
// During a run the countdowns, weights and arrival steps live here and not
// in the connections: a connection with a spike under way has its true
// `transit` in the list, every other connection's is 0. The net catches up
// (writeBack) when someone reads it. An arrival then touches nothing but
// these arrays and its target cell.
class EngineState final : public NetCompanion {
 public:
  // The state attached to `net`, built from the net as it stands when the
  // net has none (first step, or after someone changed the connections).
  static EngineState& of(Net& net);

  void writeBack(std::span<Connection> connections) override;

  // By connection index; the first two change during a run, the others are
  // copies of what the net was loaded with.
  std::span<double> weights() { return weights_; }
  std::span<std::int32_t> lastArrivals() { return lastArrivals_; }
  std::span<const double> learnIncrements() const { return learnIncrements_; }
  std::span<const double> maxWeights() const { return maxWeights_; }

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
  void startSpikes(const Net& net);

  std::vector<SpikeUnderWay>& underWay() { return underWay_; }

 private:
  explicit EngineState(Net& net);

  std::vector<SpikeUnderWay> underWay_;  // ascending connection index
  std::vector<SpikeUnderWay> merged_;    // reused buffer of startSpikes
  std::vector<std::uint32_t> fired_;
  // Connections whose `transit` in the net was last written non-zero; the
  // next writeBack clears them before it writes the list again.
  std::vector<std::uint32_t> transitsInNet_;
  std::vector<std::int32_t> startTransit_;  // delay + 1, wrapped
  std::vector<std::uint32_t> targets_;
  std::vector<double> weights_;
  std::vector<std::int32_t> lastArrivals_;
  std::vector<double> learnIncrements_;
  std::vector<double> maxWeights_;
  WeightScaling scaling_;
  std::vector<std::uint32_t> targetRuleWork_;
  std::vector<std::uint32_t> targetRuleWorkStart_;
};

}  // namespace zellnetz
