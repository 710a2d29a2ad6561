// The net's columns: building them from records and reading one connection back.
#include "net/net.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "net/huge_pages.h"

namespace zellnetz {

// Builds the connection columns of a net and turns them back into records. The two constructors
// that take records pass each one through appendConnection, which keeps the columns equally long
// and numbers its rule; the third adopts finished columns and derives the starting state. All
// three end with buildIndexes, since the name look-up and the delay order are computed from the
// finished cells, offsets and delays. Countdowns live in spikes_ and not in a column, so
// connection() joins the two.
Net::Net(std::vector<Cell> cells, const std::vector<std::vector<Connection>>& outputs)
    : cells_(std::move(cells)) {
  assert(outputs.size() == cells_.size());
  std::size_t total = 0;
  for (const auto& list : outputs) total += list.size();
  // Connection indices and the offsets in firstOutput_ are 32-bit, so the total must fit.
  assert(total < std::numeric_limits<std::uint32_t>::max());
  reserveConnections(total);
  LearningRuleTable rules;
  // The member starts as {0} for an empty net; without the clear, every offset would sit one place
  // too far along.
  firstOutput_.clear();
  firstOutput_.reserve(cells_.size() + 1);
  for (const auto& list : outputs) {
    // Taken before the cell's connections are appended, so lists of 2, 0 and 3 connections give 0,
    // 2, 2 and, with the closing entry, 5.
    firstOutput_.push_back(static_cast<std::uint32_t>(targets_.size()));
    for (const Connection& connection : list) appendConnection(connection, rules);
  }
  learningRules_ = rules.take();
  firstOutput_.push_back(static_cast<std::uint32_t>(targets_.size()));
  buildIndexes();
}

Net::Net(std::vector<Cell> cells, std::vector<Connection>&& connections,
         std::vector<std::uint32_t> firstOutput)
    : cells_(std::move(cells)), firstOutput_(std::move(firstOutput)) {
  // The extra entry lets outputs() read firstOutput_[cell + 1] for the last cell too.
  assert(firstOutput_.size() == cells_.size() + 1);
  assert(firstOutput_.back() == connections.size());
  reserveConnections(connections.size());
  LearningRuleTable rules;
  // The records are let go in slices as their columns fill, so the peak
  // memory stays near one copy of the net.
  constexpr std::size_t kSlice = std::size_t{1} << 20;
  std::size_t done = 0;
  while (done < connections.size()) {
    const std::size_t end = std::min(connections.size(), done + kSlice);
    for (std::size_t index = done; index < end; ++index)
      appendConnection(connections[index], rules);
    done = end;
  }
  std::vector<Connection>().swap(connections);
  learningRules_ = rules.take();
  buildIndexes();
}

Net::Net(std::vector<Cell> cells, std::vector<std::uint32_t> firstOutput,
         ConnectionColumns&& columns)
    : cells_(std::move(cells)),
      firstOutput_(std::move(firstOutput)),
      targets_(std::move(columns.targets)),
      delays_(std::move(columns.delays)),
      initialWeights_(std::move(columns.initialWeights)),
      learningRules_(std::move(columns.learningRules)),
      arrivals_(std::move(columns.arrivals)) {
  assert(firstOutput_.size() == cells_.size() + 1);
  assert(firstOutput_.back() == targets_.size());
  assert(delays_.size() == targets_.size() && initialWeights_.size() == targets_.size() &&
         arrivals_.size() == targets_.size());
  reserveLarge(weights_, initialWeights_.size());
  // A net just loaded has its weights at their initial values; the copy is separate because
  // setWeight changes weights_ alone.
  weights_.assign(initialWeights_.begin(), initialWeights_.end());
  reserveLarge(recent_, targets_.size());
  recent_.resize(targets_.size(), 0);
  buildIndexes();
}

void Net::reserveConnections(std::size_t count) {
  reserveLarge(targets_, count);
  reserveLarge(delays_, count);
  reserveLarge(initialWeights_, count);
  reserveLarge(weights_, count);
  reserveLarge(arrivals_, count);
  reserveLarge(recent_, count);
}

void Net::appendConnection(const Connection& connection, LearningRuleTable& rules) {
  // The size before the push is the new connection's index, which its spike needs below.
  const auto index = static_cast<std::uint32_t>(targets_.size());
  targets_.push_back(connection.target);
  delays_.push_back(connection.delay);
  initialWeights_.push_back(connection.initialWeight);
  const std::uint32_t rule = rules.indexOf(connection.rule);
  weights_.push_back(connection.weight);
  arrivals_.push_back({connection.lastArrival, rule});
  recent_.push_back(connection.recent ? 1 : 0);
  // A countdown of 0 means no spike is under way, so nothing is entered for it.
  if (connection.transit != 0) {
    spikes_.addBuilt({index, connection.transit, static_cast<std::uint32_t>(connection.target)});
  }
}

Connection Net::connection(std::uint32_t index) const {
  Connection c;
  c.target = targets_[index];
  c.weight = weight(index);
  c.delay = delays_[index];
  c.transit = transit(index);
  c.initialWeight = initialWeights_[index];
  c.rule = learningRule(index);
  c.lastArrival = lastArrival(index);
  c.recent = recent_[index] != 0;
  return c;
}

std::vector<Connection> Net::outputList(std::size_t cell) const {
  std::vector<Connection> list;
  const ConnectionRange range = outputs(cell);
  list.reserve(range.size());
  for (std::uint32_t index = range.first; index < range.end; ++index) {
    list.push_back(connection(index));
  }
  return list;
}

std::vector<Connection> Net::connectionList() const {
  std::vector<Connection> list;
  list.reserve(connectionCount());
  for (std::uint32_t index = 0; index < connectionCount(); ++index)
    list.push_back(connection(index));
  return list;
}

std::int32_t Net::transit(std::uint32_t index) const { return spikes_.transit(index, layout()); }

std::uint32_t Net::ownerOf(std::uint32_t index) const {
  // The last cell whose first output is at or before `index` and that has any.
  const auto after = std::upper_bound(firstOutput_.begin(), firstOutput_.end() - 1, index);
  // With offsets 0, 2, 2, 5 and index 2, upper_bound stops after both 2s at position 3, giving
  // cell 2; the empty cell 1 is skipped. The index must be below connectionCount(), as the closing
  // entry is left out of the search.
  return static_cast<std::uint32_t>(after - firstOutput_.begin() - 1);
}

void Net::buildIndexes() {
  buildNameIndex();
  delayOrder_ = DelayOrder(firstOutput_, delays_);
}

void Net::buildNameIndex() {
  // Walk from the tail so that the first cell in list order wins.
  nameIndex_.reserve(cells_.size());
  // Testing before the decrement lets the unsigned index end at 0 without wrapping into the body,
  // and does nothing when there are no cells.
  for (std::size_t i = cells_.size(); i-- > 0;) {
    nameIndex_.assign(cells_[i].name, static_cast<std::int32_t>(i));
  }
}

std::int32_t Net::findCell(std::string_view name) const { return nameIndex_.find(name); }

}  // namespace zellnetz
