#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/records.h"

namespace zellnetz {

// Hashes std::string and std::string_view alike, so that a name index keyed
// by std::string can be searched with a string_view without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept {
    return std::hash<std::string_view>{}(name);
  }
};

// Cell names to cell indices.
using NameIndex = std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>>;

// What a user of the net (the engine) derives from its connections and keeps
// beside it between steps, such as the spikes under way. It may hold newer
// values of some connection fields than the net itself; writeBack copies
// them into the connections.
class NetCompanion {
 public:
  virtual ~NetCompanion() = default;
  virtual void writeBack(std::span<Connection> connections) = 0;
};

// The simulated net. Cells are kept in list order: index 0 is the list head,
// which is the cell defined last in the description file. Each cell's
// outgoing connections lie contiguously in list order (newest first), so a
// walk over cells and their outputs visits everything in the order that the
// simulation's results depend on.
class Net {
 public:
  Net() = default;

  // Builds a net from cells in list order and, for every cell, its outgoing
  // connections in list order. outputs.size() must equal cells.size().
  Net(std::vector<Cell> cells, std::vector<std::vector<Connection>> outputs);

  // Builds a net from cells in list order and all connections already laid
  // out cell by cell; firstOutput has cells.size() + 1 entries, the last one
  // equal to connections.size().
  Net(std::vector<Cell> cells, std::vector<Connection> connections,
      std::vector<std::uint32_t> firstOutput);

  // A copy starts without a companion; a moved net takes its companion along.
  Net(const Net& other);
  Net& operator=(const Net& other);
  Net(Net&&) noexcept = default;
  Net& operator=(Net&&) noexcept = default;
  ~Net() = default;

  std::size_t cellCount() const { return cells_.size(); }
  std::size_t connectionCount() const { return connections_.size(); }

  std::vector<Cell>& cells() { return cells_; }
  const std::vector<Cell>& cells() const { return cells_; }

  // Every access to connections first brings them up to date with the
  // companion. Mutable access also drops the companion, since the caller may
  // change what it was derived from; the engine builds it again.
  std::span<Connection> outputs(std::size_t cell) {
    releaseCompanion();
    return {connections_.data() + firstOutput_[cell], connections_.data() + firstOutput_[cell + 1]};
  }
  std::span<const Connection> outputs(std::size_t cell) const {
    catchUp();
    return {connections_.data() + firstOutput_[cell], connections_.data() + firstOutput_[cell + 1]};
  }

  // The connections of `cell`, up to date, for a caller that changes only
  // fields the companion does not hold (such as the drawn levels of the net
  // view): the companion stays, so the engine need not build it again.
  std::span<Connection> outputsForDrawing(std::size_t cell) {
    catchUp();
    return {connections_.data() + firstOutput_[cell], connections_.data() + firstOutput_[cell + 1]};
  }

  // All connections, cell by cell in list order.
  std::vector<Connection>& connections() {
    releaseCompanion();
    return connections_;
  }
  const std::vector<Connection>& connections() const {
    catchUp();
    return connections_;
  }
  // Index of the first connection of `cell`; firstOutput(cellCount()) is the
  // total number of connections.
  std::uint32_t firstOutput(std::size_t cell) const { return firstOutput_[cell]; }

  // The first cell in list order whose name equals `name` exactly (same
  // length, same bytes), or kNoCell. Callers cut the name to their own limit.
  std::int32_t findCell(std::string_view name) const;

  // The companion's side. The connections as they stand, without catching
  // up or dropping the companion: for the companion's owner only.
  NetCompanion* companion() const { return companion_.get(); }
  void attachCompanion(std::unique_ptr<NetCompanion> companion);
  std::span<Connection> connectionsAsStored() { return connections_; }
  // The companion holds newer values than the connections until the next
  // access catches up. Parameters read by the companion when it was built
  // (delays, weight factors, the cells' plasticity steps) are not changed by
  // the program after loading; whoever changes them calls releaseCompanion().
  void markConnectionsBehind() { connectionsBehind_ = true; }
  void releaseCompanion() {
    catchUp();
    companion_.reset();
  }

 private:
  void buildNameIndex();
  void catchUp() const {
    if (connectionsBehind_) writeBackCompanion();
  }
  void writeBackCompanion() const;

  std::vector<Cell> cells_;
  // Mutable for catching up only (see connectionsBehind_).
  mutable std::vector<Connection> connections_;
  std::vector<std::uint32_t> firstOutput_{0};
  NameIndex nameIndex_;
  std::unique_ptr<NetCompanion> companion_;
  // Catching up changes no value that a reader could tell apart, so const
  // readers may do it.
  mutable bool connectionsBehind_ = false;
};

}  // namespace zellnetz
