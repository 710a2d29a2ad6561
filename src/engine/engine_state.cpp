#include "engine/engine_state.h"

#include <cassert>
#include <memory>

namespace zellnetz {

namespace {

// delay + 1 as a 32-bit counter wraps: INT32_MAX + 1 gives INT32_MIN.
std::int32_t wrappedIncrement(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

// A cell with a negative (or unset, or not-a-number) plasticity step makes
// the weight change of its incoming connections depend on its state.
bool followsTargetRule(const Cell& target) { return !(target.plasticityStep >= 0); }

}  // namespace

EngineState& EngineState::of(Net& net) {
  if (auto* state = dynamic_cast<EngineState*>(net.companion())) return *state;
  // The net has no companion, so its connections are up to date.
  std::unique_ptr<EngineState> state(new EngineState(net));
  EngineState& attached = *state;
  net.attachCompanion(std::move(state));
  return attached;
}

EngineState::EngineState(Net& net) {
  const std::span<Connection> connections = net.connectionsAsStored();
  const std::vector<Cell>& cells = net.cells();
  const std::size_t count = connections.size();
  startTransit_.reserve(count);
  targets_.reserve(count);
  weights_.reserve(count);
  lastArrivals_.reserve(count);
  learnIncrements_.reserve(count);
  maxWeights_.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    const Connection& connection = connections[index];
    assert(connection.target != kNoCell);
    startTransit_.push_back(wrappedIncrement(connection.delay));
    targets_.push_back(static_cast<std::uint32_t>(connection.target));
    weights_.push_back(connection.weight);
    lastArrivals_.push_back(connection.lastArrival);
    learnIncrements_.push_back(connection.learnIncrement);
    maxWeights_.push_back(connection.maxWeight);
    if (connection.transit != 0) {
      underWay_.push_back({index, connection.transit, targets_.back()});
      transitsInNet_.push_back(index);
    }
  }
  targetRuleWorkStart_.reserve(cells.size() + 1);
  targetRuleWorkStart_.push_back(0);
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    for (std::uint32_t index = net.firstOutput(cell); index < net.firstOutput(cell + 1); ++index) {
      const Connection& connection = connections[index];
      if (followsTargetRule(cells[targets_[index]])) {
        targetRuleWork_.push_back(index);
      } else if (connection.weightFactor != 1.0) {
        // w × 1.0 is w for every weight, so that change is left out.
        scaling_.add(index, connection.weightFactor);
      }
    }
    targetRuleWorkStart_.push_back(static_cast<std::uint32_t>(targetRuleWork_.size()));
  }
}

void EngineState::writeBack(std::span<Connection> connections) {
  assert(connections.size() == weights_.size());
  // Spikes that arrived or were replaced since the last catching up leave
  // their countdown in the net; clear those first.
  for (const std::uint32_t index : transitsInNet_) connections[index].transit = 0;
  transitsInNet_.clear();
  for (const SpikeUnderWay& spike : underWay_) {
    connections[spike.connection].transit = spike.transit;
    transitsInNet_.push_back(spike.connection);
  }
  for (std::size_t index = 0; index < connections.size(); ++index) {
    connections[index].weight = weights_[index];
    connections[index].lastArrival = lastArrivals_[index];
  }
}

void EngineState::startSpikes(const Net& net) {
  if (fired_.empty()) return;
  merged_.clear();
  merged_.reserve(underWay_.size() + fired_.size() * 8);
  auto old = underWay_.begin();
  for (const std::uint32_t cell : fired_) {
    const std::uint32_t first = net.firstOutput(cell);
    const std::uint32_t end = net.firstOutput(cell + 1);
    while (old != underWay_.end() && old->connection < first) merged_.push_back(*old++);
    // Spikes still under way on these connections are replaced; a start
    // value of 0 (an unset delay) leaves the connection without one.
    while (old != underWay_.end() && old->connection < end) ++old;
    for (std::uint32_t index = first; index < end; ++index) {
      const std::int32_t transit = startTransit_[index];
      if (transit != 0) merged_.push_back({index, transit, targets_[index]});
    }
  }
  merged_.insert(merged_.end(), old, underWay_.end());
  underWay_.swap(merged_);
  fired_.clear();
}

}  // namespace zellnetz
