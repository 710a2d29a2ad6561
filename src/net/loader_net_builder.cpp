// Building the net while it is read, and turning it into list order at the end.
#include "net/loader_net_builder.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>
#include <utility>

#include "net/huge_pages.h"

namespace zellnetz {

namespace {

// The column's entries at the indices `order`, in that order.
template <class T>
void gather(std::vector<T>& column, const std::vector<std::uint32_t>& order) {
  std::vector<T> gathered;
  reserveLarge(gathered, order.size());
  for (const std::uint32_t index : order) gathered.push_back(column[index]);
  column = std::move(gathered);
}

constexpr std::uint32_t kUnnumbered = std::numeric_limits<std::uint32_t>::max();

}  // namespace

void NetBuilder::allCellsMade() {
  cells_.shrink_to_fit();
  blocks_.shrink_to_fit();
}

void NetBuilder::reserveConnections(std::size_t count) {
  reserveLarge(targets_, count);
  reserveLarge(delays_, count);
  reserveLarge(weights_, count);
  reserveLarge(arrivals_, count);
}

void NetBuilder::createCell(std::string_view name, std::int32_t row, std::int32_t col) {
  Cell cell;
  cell.name = name;
  cell.row = row;
  cell.col = col;
  const auto index = static_cast<std::int32_t>(cells_.size());
  cells_.push_back(std::move(cell));
  blocks_.emplace_back();
  // A later cell of the same name hides the earlier one, as it comes first
  // in list order.
  names_.assign(name, index);
  selectCell(index);
}

void NetBuilder::selectCell(std::int32_t cell) {
  currentCell_ = cell;
  hasCurrentConnection_ = false;
}

void NetBuilder::setCellField(const CellFieldRow& field, double value) {
  assert(hasCurrentCell());
  field.store(cells_[static_cast<std::size_t>(currentCell_)], value);
  if (value == kUnsetReal) mark(field).noteUnsetAt(static_cast<std::size_t>(currentCell_));
}

void NetBuilder::fillCells(const CellFieldRow& field, double value) {
  // Filling unset fields with the unset value changes nothing.
  if (value == kUnsetReal) return;
  mark(field).fill(cells_.size(), [this, &field, value](std::size_t i) {
    if (field.isUnset(cells_[i])) field.store(cells_[i], value);
  });
}

void NetBuilder::addConnection(std::int32_t target, double weight, std::int32_t delay) {
  assert(hasCurrentCell());
  assert(targets_.size() < std::numeric_limits<std::uint32_t>::max());
  const auto index = static_cast<std::uint32_t>(targets_.size());
  targets_.push_back(target);
  delays_.push_back(delay);
  weights_.push_back(weight);
  arrivals_.push_back({-1, LoaderRuleTable::kUnsetRule});
  OutputBlock& block = blocks_[static_cast<std::size_t>(currentCell_)];
  if (hasCurrentConnection_) {
    ++block.count;
  } else {
    block = OutputBlock{index, 1};
  }
  hasCurrentConnection_ = true;
}

bool NetBuilder::currentCellHasConnection() const {
  return hasCurrentCell() && blocks_[static_cast<std::size_t>(currentCell_)].count > 0;
}

void NetBuilder::setNewestConnectionField(const ConnectionFieldRow& field, double value) {
  assert(currentCellHasConnection());
  assert(isLearningField(field));
  const OutputBlock& block = blocks_[static_cast<std::size_t>(currentCell_)];
  const std::size_t newest = block.first + block.count - 1;
  std::uint32_t& rule = arrivals_[newest].learningRule;
  rule = rules_.withField(rule, field, value);
  if (value == kUnsetReal) mark(field).noteUnsetAt(newest);
}

void NetBuilder::fillFileWideField(std::size_t k, const ConnectionFieldRow& field, double value) {
  Connection connection;
  connection.weight = connection.initialWeight = weights_[k];
  connection.delay = delays_[k];
  if (!field.isUnset(connection)) return;
  field.store(connection, value);
  weights_[k] = connection.weight;
  delays_[k] = connection.delay;
}

void NetBuilder::fillConnections(const ConnectionFieldRow& field, double value) {
  if (value == kUnsetReal) return;
  // Connections dropped from their cell's list are filled too; nothing sees
  // them any more.
  if (!isLearningField(field)) {
    mark(field).fill(targets_.size(),
                     [this, &field, value](std::size_t k) { fillFileWideField(k, field, value); });
    return;
  }
  // Connections share few rules: each rule's successor is worked out once.
  std::vector<std::uint32_t> successor(rules_.size(), kUnnumbered);
  mark(field).fill(targets_.size(), [&](std::size_t k) {
    std::uint32_t& rule = arrivals_[k].learningRule;
    std::uint32_t& next = successor[rule];
    if (next == kUnnumbered) {
      next = rules_.isUnset(rule, field) ? rules_.withField(rule, field, value) : rule;
    }
    rule = next;
  });
}

bool NetBuilder::blocksFollowCellOrder() const {
  std::size_t next = 0;
  for (const OutputBlock& block : blocks_) {
    if (block.count == 0) continue;
    if (block.first != next) return false;
    next += block.count;
  }
  return next == targets_.size();
}

std::vector<std::uint32_t> NetBuilder::listOrder() const {
  std::vector<std::uint32_t> order;
  order.reserve(targets_.size());
  for (std::size_t i = blocks_.size(); i-- > 0;) {
    const OutputBlock& block = blocks_[i];
    for (std::size_t k = block.first + block.count; k-- > block.first;) {
      order.push_back(static_cast<std::uint32_t>(k));
    }
  }
  return order;
}

void NetBuilder::arrangeInListOrder(std::vector<std::uint32_t>& firstOutput) {
  firstOutput.clear();
  firstOutput.reserve(blocks_.size() + 1);
  std::uint32_t offset = 0;
  for (std::size_t i = blocks_.size(); i-- > 0;) {
    firstOutput.push_back(offset);
    offset += blocks_[i].count;
  }
  firstOutput.push_back(offset);

  // The usual file gives every cell one block of connections, in the order
  // of the cells: list order is then the reverse of line order, and the
  // columns are turned round where they lie.
  if (blocksFollowCellOrder()) {
    std::reverse(targets_.begin(), targets_.end());
    std::reverse(delays_.begin(), delays_.end());
    std::reverse(weights_.begin(), weights_.end());
    std::reverse(arrivals_.begin(), arrivals_.end());
    return;
  }
  // Otherwise each column is gathered anew, leaving out the connections
  // that a later block of their cell dropped.
  const std::vector<std::uint32_t> order = listOrder();
  gather(targets_, order);
  gather(delays_, order);
  gather(weights_, order);
  gather(arrivals_, order);
}

ConnectionColumns NetBuilder::takeColumns(bool applyDefaults) {
  const auto lastCell = static_cast<std::int32_t>(cells_.size()) - 1;
  for (std::int32_t& target : targets_) {
    if (target != kNoCell) target = lastCell - target;
  }
  ConnectionColumns columns;
  // Rules are numbered in the order the net first uses them, and only the
  // rules of its connections are kept.
  std::vector<std::uint32_t> number(rules_.size(), kUnnumbered);
  for (std::size_t k = 0; k < arrivals_.size(); ++k) {
    std::uint32_t rule = arrivals_[k].learningRule;
    if (applyDefaults) rule = rules_.withDefaults(rule, weights_[k]);
    if (rule >= number.size()) number.resize(rules_.size(), kUnnumbered);
    if (number[rule] == kUnnumbered) {
      number[rule] = static_cast<std::uint32_t>(columns.learningRules.size());
      columns.learningRules.push_back(rules_.rule(rule));
    }
    arrivals_[k].learningRule = number[rule];
  }
  columns.targets = std::move(targets_);
  columns.delays = std::move(delays_);
  columns.initialWeights = std::move(weights_);
  columns.arrivals = std::move(arrivals_);
  return columns;
}

Net NetBuilder::build(bool applyDefaults, double defaultPlasticity) {
  std::vector<std::uint32_t> firstOutput;
  arrangeInListOrder(firstOutput);
  ConnectionColumns columns = takeColumns(applyDefaults);
  std::reverse(cells_.begin(), cells_.end());
  if (applyDefaults) {
    for (Cell& cell : cells_) applyCellDefaults(cell, defaultPlasticity);
  }
  Net net(std::move(cells_), std::move(firstOutput), std::move(columns));
  *this = NetBuilder();
  return net;
}

}  // namespace zellnetz
