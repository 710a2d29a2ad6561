#include "net/net.h"

#include <cassert>
#include <limits>

namespace zellnetz {

Net::Net(std::vector<Cell> cells, std::vector<std::vector<Connection>> outputs)
    : cells_(std::move(cells)) {
  assert(outputs.size() == cells_.size());
  std::size_t total = 0;
  for (const auto& list : outputs) total += list.size();
  assert(total < std::numeric_limits<std::uint32_t>::max());
  connections_.reserve(total);
  firstOutput_.clear();
  firstOutput_.reserve(cells_.size() + 1);
  for (auto& list : outputs) {
    firstOutput_.push_back(static_cast<std::uint32_t>(connections_.size()));
    connections_.insert(connections_.end(), list.begin(), list.end());
    std::vector<Connection>().swap(list);
  }
  firstOutput_.push_back(static_cast<std::uint32_t>(connections_.size()));
  buildNameIndex();
}

Net::Net(std::vector<Cell> cells, std::vector<Connection> connections,
         std::vector<std::uint32_t> firstOutput)
    : cells_(std::move(cells)),
      connections_(std::move(connections)),
      firstOutput_(std::move(firstOutput)) {
  assert(firstOutput_.size() == cells_.size() + 1);
  assert(firstOutput_.back() == connections_.size());
  buildNameIndex();
}

Net::Net(const Net& other)
    : cells_(other.cells_),
      connections_(other.connections()),
      firstOutput_(other.firstOutput_),
      nameIndex_(other.nameIndex_) {}

Net& Net::operator=(const Net& other) {
  if (this != &other) {
    Net copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void Net::attachCompanion(std::unique_ptr<NetCompanion> companion) {
  releaseCompanion();
  companion_ = std::move(companion);
}

void Net::writeBackCompanion() const {
  connectionsBehind_ = false;
  if (companion_) {
    // The values are the same ones a reader would see without a companion;
    // only their place changes.
    companion_->writeBack(connections_);
  }
}

void Net::buildNameIndex() {
  // Walk from the tail so that the first cell in list order wins.
  nameIndex_.reserve(cells_.size());
  for (std::size_t i = cells_.size(); i-- > 0;) {
    nameIndex_[cells_[i].name] = static_cast<std::int32_t>(i);
  }
}

std::int32_t Net::findCell(std::string_view name) const {
  auto it = nameIndex_.find(name);
  return it == nameIndex_.end() ? kNoCell : it->second;
}

}  // namespace zellnetz
