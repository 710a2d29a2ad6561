// Building the net while it is read, and turning it into list order at the end.
#include "net/loader_net_builder.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>
#include <utility>

namespace zellnetz {

namespace {

// Turns a connection as read into its final form: the target as a list
// index, and the defaults applied if asked for.
struct ConnectionFinisher {
  std::int32_t lastCell;
  bool applyDefaults;

  void operator()(Connection& connection) const {
    if (connection.target != kNoCell) connection.target = lastCell - connection.target;
    if (applyDefaults) applyConnectionDefaults(connection);
  }
};

// Large nets fill hundreds of megabytes of connections; with small pages
// every 4 KB of them costs a page fault. Huge pages are only a hint.
void preferHugePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (bytes < 2 * kHugePage) return;
  // The advice covers the whole huge pages inside the block.
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(data) % kHugePage;
  const std::size_t skip = misalignment == 0 ? 0 : kHugePage - misalignment;
  const std::size_t length = (bytes - skip) / kHugePage * kHugePage;
  if (length > 0) ::madvise(static_cast<char*>(data) + skip, length, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace

void NetBuilder::reserveConnections(std::size_t count) {
  connections_.reserve(count);
  preferHugePages(connections_.data(), connections_.capacity() * sizeof(Connection));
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

std::int32_t NetBuilder::findCell(std::string_view name) const { return names_.find(name); }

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
  mark(field).fill(cells_, field.isUnset,
                   [&field, value](Cell& cell) { field.store(cell, value); });
}

void NetBuilder::addConnection(std::int32_t target, double weight, std::int32_t delay) {
  assert(hasCurrentCell());
  assert(connections_.size() < std::numeric_limits<std::uint32_t>::max());
  const auto index = static_cast<std::uint32_t>(connections_.size());
  Connection& connection = connections_.emplace_back();
  connection.target = target;
  connection.weight = weight;
  connection.initialWeight = weight;
  connection.delay = delay;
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
  const OutputBlock& block = blocks_[static_cast<std::size_t>(currentCell_)];
  const std::size_t newest = block.first + block.count - 1;
  field.store(connections_[newest], value);
  if (value == kUnsetReal) mark(field).noteUnsetAt(newest);
}

void NetBuilder::fillConnections(const ConnectionFieldRow& field, double value) {
  if (value == kUnsetReal) return;
  // Connections dropped from their cell's list are filled too; nothing sees
  // them any more.
  mark(field).fill(connections_, field.isUnset,
                   [&field, value](Connection& c) { field.store(c, value); });
}

bool NetBuilder::blocksFollowCellOrder() const {
  std::size_t next = 0;
  for (const OutputBlock& block : blocks_) {
    if (block.count == 0) continue;
    if (block.first != next) return false;
    next += block.count;
  }
  return next == connections_.size();
}

std::vector<Connection> NetBuilder::takeConnectionsInListOrder(
    std::vector<std::uint32_t>& firstOutput, bool applyDefaults) {
  firstOutput.clear();
  firstOutput.reserve(blocks_.size() + 1);
  std::uint32_t offset = 0;
  for (std::size_t i = blocks_.size(); i-- > 0;) {
    firstOutput.push_back(offset);
    offset += blocks_[i].count;
  }
  firstOutput.push_back(offset);

  const ConnectionFinisher finish{static_cast<std::int32_t>(cells_.size()) - 1, applyDefaults};
  // The usual file gives every cell one block of connections, in the order
  // of the cells: list order is then the reverse of line order, and the big
  // array is turned round where it lies, in the same sweep that finishes it.
  if (blocksFollowCellOrder()) {
    const std::size_t count = connections_.size();
    for (std::size_t i = 0, j = count; i < j--; ++i) {
      finish(connections_[i]);
      if (i != j) finish(connections_[j]);
      std::swap(connections_[i], connections_[j]);
    }
    return std::move(connections_);
  }
  std::vector<Connection> ordered;
  ordered.reserve(offset);
  for (std::size_t i = blocks_.size(); i-- > 0;) {
    const OutputBlock& block = blocks_[i];
    for (std::size_t k = block.first + block.count; k-- > block.first;) {
      finish(ordered.emplace_back(connections_[k]));
    }
  }
  std::vector<Connection>().swap(connections_);
  return ordered;
}

Net NetBuilder::build(bool applyDefaults, double defaultPlasticity) {
  std::vector<std::uint32_t> firstOutput;
  std::vector<Connection> connections = takeConnectionsInListOrder(firstOutput, applyDefaults);
  std::reverse(cells_.begin(), cells_.end());
  if (applyDefaults) {
    for (Cell& cell : cells_) applyCellDefaults(cell, defaultPlasticity);
  }
  Net net(std::move(cells_), std::move(connections), std::move(firstOutput));
  *this = NetBuilder();
  return net;
}

}  // namespace zellnetz
