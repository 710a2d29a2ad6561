// Putting a piece into a net and taking it out again, with targets renumbered.
#include "edit/net_piece.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace zellnetz {

namespace {

// New index of every old cell; kNoCell for a cell that goes.
using IndexMap = std::vector<std::int32_t>;

// A missing target is no index into the map, so it passes through unchanged instead of being
// looked up.
std::int32_t mapped(const IndexMap& map, std::int32_t target) {
  return target == kNoCell ? kNoCell : map[static_cast<std::size_t>(target)];
}

// Collects a net cell by cell in list order. startCell must come before the cell's connections are
// pushed, because it notes the connection count so far as the start of that cell's list. finish
// adds the closing entry, so lists of 2, 0 and 3 connections give firstOutput 0, 2, 2, 5.
struct Built {
  std::vector<Cell> cells;
  std::vector<Connection> connections;
  std::vector<std::uint32_t> firstOutput;

  void startCell(Cell cell) {
    firstOutput.push_back(static_cast<std::uint32_t>(connections.size()));
    cells.push_back(std::move(cell));
  }
  Net finish() && {
    firstOutput.push_back(static_cast<std::uint32_t>(connections.size()));
    return Net(std::move(cells), std::move(connections), std::move(firstOutput));
  }
};

}  // namespace

// Walks the places of the larger net once, filling each from the piece or from the next cell of
// `smaller`. The piece's targets already carry the larger net's numbers and go in as they are;
// only those from `smaller` are renumbered.
Net withPiece(const Net& smaller, const NetPiece& piece) {
  const std::size_t cellCount = smaller.cellCount() + piece.cells.size();
  IndexMap newIndex(smaller.cellCount(), kNoCell);
  std::vector<bool> fromPiece(cellCount, false);
  for (const PlacedCell& placed : piece.cells) fromPiece[placed.index] = true;
  // The cells of `smaller` take the places the piece leaves free: three cells and piece cells at 1
  // and 3 give newIndex 0, 2, 4. A repeated index in the piece would leave too many free places
  // and run `old` past the end of the map.
  for (std::size_t index = 0, old = 0; index < cellCount; ++index) {
    if (!fromPiece[index]) newIndex[old++] = static_cast<std::int32_t>(index);
  }

  Built built;
  built.cells.reserve(cellCount);
  built.connections.reserve(smaller.connectionCount() + piece.connections.size());
  auto nextCell = piece.cells.begin();
  auto nextConnection = piece.connections.begin();
  std::size_t old = 0;
  for (std::size_t index = 0; index < cellCount; ++index) {
    const bool pieceCell = fromPiece[index];
    built.startCell(pieceCell ? (nextCell++)->cell : smaller.cell(old));
    // A piece cell brings all its outgoing connections in the piece, so nothing is drawn from
    // `smaller` for it.
    const ConnectionRange range = pieceCell ? ConnectionRange{0, 0} : smaller.outputs(old);
    std::uint32_t k = range.first;
    // Merges two lists by position: the piece's connection goes in where its position is reached,
    // otherwise the next one of `smaller` follows. A list A, B with P at position 1 becomes A, P,
    // B.
    for (std::uint32_t position = 0;; ++position) {
      if (nextConnection != piece.connections.end() && nextConnection->owner == index &&
          nextConnection->position == position) {
        built.connections.push_back((nextConnection++)->connection);
      } else if (k < range.end) {
        Connection connection = smaller.connection(k++);
        connection.target = mapped(newIndex, connection.target);
        built.connections.push_back(connection);
      } else {
        break;
      }
    }
    if (!pieceCell) ++old;
  }
  // A connection left over had an owner or position the walk never met, such as one out of order
  // or beyond the end of its list.
  assert(nextConnection == piece.connections.end());
  return std::move(built).finish();
}

Net withoutPiece(const Net& larger, const NetPiece& piece) {
  IndexMap newIndex(larger.cellCount(), kNoCell);
  std::vector<bool> inPiece(larger.cellCount(), false);
  for (const PlacedCell& placed : piece.cells) inPiece[placed.index] = true;
  for (std::size_t index = 0, kept = 0; index < larger.cellCount(); ++index) {
    if (!inPiece[index]) newIndex[index] = static_cast<std::int32_t>(kept++);
  }

  Built built;
  built.cells.reserve(larger.cellCount() - piece.cells.size());
  built.connections.reserve(larger.connectionCount() - piece.connections.size());
  auto nextConnection = piece.connections.begin();
  for (std::size_t index = 0; index < larger.cellCount(); ++index) {
    const ConnectionRange range = larger.outputs(index);
    if (!inPiece[index]) built.startCell(larger.cell(index));
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      // One forward pass finds the piece's connections, which relies on their ascending order.
      // Positions count the larger net's list, with the connections already skipped included.
      if (nextConnection != piece.connections.end() && nextConnection->owner == index &&
          nextConnection->position == k - range.first) {
        ++nextConnection;
        continue;
      }
      // startCell was not called for a cell of the piece, so a connection kept here would land in
      // the list of the cell before it.
      assert(!inPiece[index]);
      Connection connection = larger.connection(k);
      connection.target = mapped(newIndex, connection.target);
      // Only a target that was missing already may be missing afterwards; a kept connection must
      // not lead to a removed cell.
      assert(larger.target(k) == kNoCell || connection.target != kNoCell);
      built.connections.push_back(connection);
    }
  }
  assert(nextConnection == piece.connections.end());
  return std::move(built).finish();
}

NetPiece pieceOfCells(const Net& net, const std::vector<std::uint32_t>& cells) {
  std::vector<bool> chosen(net.cellCount(), false);
  NetPiece piece;
  for (std::uint32_t index : cells) {
    chosen[index] = true;
    piece.cells.push_back({index, net.cell(index)});
  }
  // A cell's list holds only outgoing connections, so finding the incoming ones takes a pass over
  // the whole net. The pass also yields the ascending order a piece needs, and a connection
  // between two chosen cells is taken just once.
  for (std::uint32_t owner = 0; owner < net.cellCount(); ++owner) {
    const ConnectionRange range = net.outputs(owner);
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const std::int32_t target = net.target(k);
      if (chosen[owner] || (target != kNoCell && chosen[static_cast<std::size_t>(target)]))
        piece.connections.push_back({owner, k - range.first, net.connection(k)});
    }
  }
  return piece;
}

NetPiece pieceOfConnections(const Net& net, const std::vector<std::uint32_t>& connections) {
  NetPiece piece;
  for (std::uint32_t k : connections) {
    const std::uint32_t owner = net.ownerOf(k);
    // The position counts from the owner's list head: connection 7 of an owner whose list starts
    // at 5 has position 2.
    piece.connections.push_back({owner, k - net.firstOutput(owner), net.connection(k)});
  }
  return piece;
}

Net restingCopy(const Net& net) {
  std::vector<Cell> cells(net.cells().begin(), net.cells().end());
  for (Cell& cell : cells) {
    cell.potential = 0.0;
    cell.refractoryCount = 0;
    cell.plasticity = cell.plasticityBase;
  }
  std::vector<Connection> connections;
  connections.reserve(net.connectionCount());
  for (std::uint32_t k = 0; k < net.connectionCount(); ++k) {
    Connection connection = net.connection(k);
    connection.weight = connection.initialWeight;
    connection.transit = 0;
    connection.lastArrival = -1;
    connection.recent = false;
    connections.push_back(connection);
  }
  // No connection is added or dropped, so the list starts carry over, with the closing entry after
  // the last cell.
  std::vector<std::uint32_t> firstOutput(net.cellCount() + 1);
  for (std::size_t index = 0; index <= net.cellCount(); ++index)
    firstOutput[index] = net.firstOutput(index);
  return Net(std::move(cells), std::move(connections), std::move(firstOutput));
}

}  // namespace zellnetz
