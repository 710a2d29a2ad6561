// Cells and connections that one net has and another lacks, and moving them in or out.
#pragma once

#include <cstdint>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// A cell at its index in list order.
struct PlacedCell {
  std::uint32_t index;
  Cell cell;
};

// A connection at its place: the owning cell and the position in the
// owner's list (0 = list head).
struct PlacedConnection {
  std::uint32_t owner;
  std::uint32_t position;
  Connection connection;
};

// The part that a larger net has beyond a smaller one. Everything is
// numbered as in the larger net: cell indices, owners, positions and the
// connections' targets. Cells are in ascending index, connections in
// ascending (owner, position). A cell of the piece has all its outgoing
// connections in the piece, and so has every connection to it.
struct NetPiece {
  std::vector<PlacedCell> cells;
  std::vector<PlacedConnection> connections;

  bool empty() const { return cells.empty() && connections.empty(); }
};

// The larger net: `smaller` with the piece put in at its places.
Net withPiece(const Net& smaller, const NetPiece& piece);
// The smaller net: `larger` without the piece.
Net withoutPiece(const Net& larger, const NetPiece& piece);

// The cells at `cells` (ascending, no repeats) with every connection from
// and to them, as they stand in `net`.
NetPiece pieceOfCells(const Net& net, const std::vector<std::uint32_t>& cells);
// The connections at `connections` (connection indices, ascending, no
// repeats), as they stand in `net`.
NetPiece pieceOfConnections(const Net& net, const std::vector<std::uint32_t>& connections);

// The net as it would load from its own description: every cell at rest
// (potential 0, not refractory, plasticity at its rest value), every
// connection at its initial weight, nothing under way and nothing learned.
Net restingCopy(const Net& net);

}  // namespace zellnetz
