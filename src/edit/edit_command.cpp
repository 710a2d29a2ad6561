// Applying and reverting an edit: pieces go in or out, values are swapped.
#include "edit/edit_command.h"

#include <cassert>

namespace zellnetz {

namespace {

// Each function here builds a fresh Net and leaves the one it is given as it was. std::visit picks
// the overload for the kind of change in the command, and Apply and Revert mirror each other:
// where one inserts a piece the other takes it out, and where one writes `after` the other writes
// `before`. Value changes copy the lists and overwrite single entries, so counts and order stay as
// they are and the same indices serve both directions.
Net withCells(const Net& net, const std::vector<std::uint32_t>& indices,
              const std::vector<Cell>& values) {
  assert(indices.size() == values.size());
  std::vector<Cell> cells(net.cells().begin(), net.cells().end());
  for (std::size_t i = 0; i < indices.size(); ++i) cells[indices[i]] = values[i];
  std::vector<Connection> connections = net.connectionList();
  std::vector<std::uint32_t> firstOutput(net.cellCount() + 1);
  // The table has one entry more than there are cells, so the loop includes cellCount(): 3 cells
  // copy entries 0 to 3.
  for (std::size_t index = 0; index <= net.cellCount(); ++index)
    firstOutput[index] = net.firstOutput(index);
  return Net(std::move(cells), std::move(connections), std::move(firstOutput));
}

Net withConnections(const Net& net, const std::vector<std::uint32_t>& indices,
                    const std::vector<Connection>& values) {
  assert(indices.size() == values.size());
  std::vector<Cell> cells(net.cells().begin(), net.cells().end());
  std::vector<Connection> connections = net.connectionList();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // The target must stay the same, since this path swaps values only; rewiring takes a removed
    // and an added piece.
    assert(values[i].target == connections[indices[i]].target);
    connections[indices[i]] = values[i];
  }
  std::vector<std::uint32_t> firstOutput(net.cellCount() + 1);
  for (std::size_t index = 0; index <= net.cellCount(); ++index)
    firstOutput[index] = net.firstOutput(index);
  return Net(std::move(cells), std::move(connections), std::move(firstOutput));
}

struct Apply {
  const Net& net;
  Net operator()(const AddPiece& add) const { return withPiece(net, add.piece); }
  Net operator()(const RemovePiece& remove) const { return withoutPiece(net, remove.piece); }
  Net operator()(const ChangeCells& change) const {
    return withCells(net, change.indices, change.after);
  }
  Net operator()(const ChangeConnections& change) const {
    return withConnections(net, change.indices, change.after);
  }
};

struct Revert {
  const Net& net;
  Net operator()(const AddPiece& add) const { return withoutPiece(net, add.piece); }
  Net operator()(const RemovePiece& remove) const { return withPiece(net, remove.piece); }
  Net operator()(const ChangeCells& change) const {
    return withCells(net, change.indices, change.before);
  }
  Net operator()(const ChangeConnections& change) const {
    return withConnections(net, change.indices, change.before);
  }
};

}  // namespace

Net applied(const Net& net, const EditCommand& command) {
  // The visitor holds `net` by reference and lives only for this call.
  return std::visit(Apply{net}, command.change);
}

Net reverted(const Net& net, const EditCommand& command) {
  return std::visit(Revert{net}, command.change);
}

}  // namespace zellnetz
