// One edit of a net as a small value that can be applied and reverted exactly.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "edit/net_piece.h"
#include "net/net.h"

namespace zellnetz {

// Puts cells and connections in (add a cell, connect, paste).
struct AddPiece {
  NetPiece piece;
};

// Takes cells and connections out (remove cells with their connections,
// remove connections).
struct RemovePiece {
  NetPiece piece;
};

// Gives cells new values: place, name or parameters. The cells keep their
// list places; `before` holds what revert writes back.
struct ChangeCells {
  std::vector<std::uint32_t> indices;
  std::vector<Cell> before;
  std::vector<Cell> after;
};

// Gives connections new values (not their targets), by connection index.
struct ChangeConnections {
  std::vector<std::uint32_t> indices;
  std::vector<Connection> before;
  std::vector<Connection> after;
};

// An edit and the words the undo menu shows for it ("Zelle Z1 hinzufügen").
struct EditCommand {
  std::variant<AddPiece, RemovePiece, ChangeCells, ChangeConnections> change;
  std::string text;
};

// The net after the edit; `net` must be the net the edit was made for.
Net applied(const Net& net, const EditCommand& command);
// The net before the edit; `net` must be the net that applying gave.
Net reverted(const Net& net, const EditCommand& command);

}  // namespace zellnetz
