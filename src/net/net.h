// The simulated net: its cells and connections in list order, kept once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/delay_order.h"
#include "net/learning_rules.h"
#include "net/name_table.h"
#include "net/records.h"
#include "net/spikes_under_way.h"

namespace zellnetz {

// What learning on arrival reads of a connection besides its weight, in one
// 8-byte record: the step of its last arrival and its learning rule.
struct ArrivalRecord {
  std::int32_t lastArrival;
  std::uint32_t learningRule;  // index into Net::learningRules()
};

// A range of connection indices: the outgoing connections of one cell.
struct ConnectionRange {
  std::uint32_t first;
  std::uint32_t end;

  std::uint32_t size() const { return end - first; }
  bool empty() const { return first == end; }
};

// The fixed columns of a net's connections, already in list order, and its
// distinct learning rules: what a loader builds.
struct ConnectionColumns {
  std::vector<std::int32_t> targets;
  std::vector<std::int32_t> delays;
  std::vector<double> initialWeights;
  // The learning rule of each connection, and no arrival yet (-1).
  std::vector<ArrivalRecord> arrivals;
  std::vector<LearningRule> learningRules;
};

// The one copy of the net. Cells are kept in list order: index 0 is the list
// head, the cell defined last in the description file. Each cell's outgoing
// connections lie contiguously in list order (newest first), so a walk over
// cells and their outputs visits everything in the order that results
// depend on.
//
// Connections are kept as columns by connection index. What the file set
// (target, delay, initial weight, the learning rule) is fixed when the net
// is built; what the steps change (weight, arrival step, the pairing mark,
// the spikes under way) can be written through the mutable accessors. Each
// distinct learning rule is kept once. The spikes under way
// (SpikesUnderWay) are the only record of a connection's countdown.
class Net {
 public:
  Net() = default;

  // Cells in list order and, for every cell, its outgoing connections in
  // list order. outputs.size() must equal cells.size().
  Net(std::vector<Cell> cells, const std::vector<std::vector<Connection>>& outputs);

  // Cells in list order and all connections already laid out cell by cell;
  // firstOutput has cells.size() + 1 entries, the last equal to
  // connections.size(). Takes the connections' memory as it goes.
  Net(std::vector<Cell> cells, std::vector<Connection>&& connections,
      std::vector<std::uint32_t> firstOutput);

  // Cells in list order and the columns of a net just loaded (no spike under
  // way, nothing recent, every weight at its initial value); firstOutput as
  // above. Takes the columns as they are.
  Net(std::vector<Cell> cells, std::vector<std::uint32_t> firstOutput, ConnectionColumns&& columns);

  std::size_t cellCount() const { return cells_.size(); }
  std::size_t connectionCount() const { return targets_.size(); }

  // Cells in list order. The step schedule is derived from the file's values
  // (the plasticity step among them) when a net is loaded: the steps change
  // only a cell's potential, refractory count and plasticity.
  std::span<const Cell> cells() const { return cells_; }
  std::span<Cell> cells() { return cells_; }
  const Cell& cell(std::size_t index) const { return cells_[index]; }
  Cell& cell(std::size_t index) { return cells_[index]; }

  ConnectionRange outputs(std::size_t cell) const {
    return {firstOutput_[cell], firstOutput_[cell + 1]};
  }
  // Index of the first connection of `cell`; firstOutput(cellCount()) is the
  // total number of connections.
  std::uint32_t firstOutput(std::size_t cell) const { return firstOutput_[cell]; }

  // One connection as a value, its countdown taken from the spikes under way.
  Connection connection(std::uint32_t index) const;
  // The outgoing connections of `cell` as values, in list order.
  std::vector<Connection> outputList(std::size_t cell) const;
  // Every connection as a value, in index order.
  std::vector<Connection> connectionList() const;
  // The countdown of the spike under way on `index`, 0 when there is none.
  std::int32_t transit(std::uint32_t index) const;
  // The cell whose outgoing connections include `index`.
  std::uint32_t ownerOf(std::uint32_t index) const;

  // One connection's values, by connection index.
  std::int32_t target(std::uint32_t k) const { return targets_[k]; }
  std::int32_t delay(std::uint32_t k) const { return delays_[k]; }
  double initialWeight(std::uint32_t k) const { return initialWeights_[k]; }
  const LearningRule& learningRule(std::uint32_t k) const {
    return learningRules_[arrivals_[k].learningRule];
  }
  double weightFactor(std::uint32_t k) const { return learningRule(k).weightFactor; }
  double maxWeight(std::uint32_t k) const { return learningRule(k).maxWeight; }
  double learnIncrement(std::uint32_t k) const { return learningRule(k).learnIncrement; }
  std::int32_t window(std::uint32_t k) const { return learningRule(k).window; }
  double weight(std::uint32_t k) const { return weights_[k]; }
  std::int32_t lastArrival(std::uint32_t k) const { return arrivals_[k].lastArrival; }
  bool recent(std::uint32_t k) const { return recent_[k] != 0; }
  // Sets a connection's current weight, as learning would.
  void setWeight(std::uint32_t k, double weight) { weights_[k] = weight; }

  // Fixed columns, by connection index.
  std::span<const std::int32_t> targets() const { return targets_; }
  std::span<const std::int32_t> delays() const { return delays_; }
  // The distinct learning rules; ArrivalRecord::learningRule indexes them.
  std::span<const LearningRule> learningRules() const { return learningRules_; }

  // State columns, by connection index.
  // The weights are a column of their own: the per-step weight changes
  // stream over them.
  std::span<const double> weights() const { return weights_; }
  std::span<double> weights() { return weights_; }
  std::span<const ArrivalRecord> arrivalRecords() const { return arrivals_; }
  std::span<ArrivalRecord> arrivalRecords() { return arrivals_; }
  std::span<const std::uint8_t> recent() const { return recent_; }
  std::span<std::uint8_t> recent() { return recent_; }

  // The spikes under way, the one record of every connection's countdown.
  // The steps change it only through its own operations.
  const SpikesUnderWay& spikes() const { return spikes_; }
  SpikesUnderWay& spikes() { return spikes_; }
  // What the spikes under way read of the connections.
  ConnectionLayout layout() const { return {firstOutput_, delays_, targets_}; }
  // Each cell's outgoing connections by delay (empty when a cell has more
  // than 65,536 of them).
  const DelayOrder& delayOrder() const { return delayOrder_; }

  // The first cell in list order whose name equals `name` exactly (same
  // length, same bytes), or kNoCell. Callers cut the name to their own limit.
  std::int32_t findCell(std::string_view name) const;

 private:
  void reserveConnections(std::size_t count);
  void appendConnection(const Connection& connection, LearningRuleTable& rules);
  // The look-ups derived from the fixed columns: names and the delay order.
  void buildIndexes();
  void buildNameIndex();

  std::vector<Cell> cells_;
  std::vector<std::uint32_t> firstOutput_{0};

  std::vector<std::int32_t> targets_;
  std::vector<std::int32_t> delays_;
  DelayOrder delayOrder_;
  std::vector<double> initialWeights_;
  std::vector<LearningRule> learningRules_;

  std::vector<double> weights_;
  std::vector<ArrivalRecord> arrivals_;
  std::vector<std::uint8_t> recent_;
  SpikesUnderWay spikes_;

  CellNameIndex nameIndex_;
};

}  // namespace zellnetz
