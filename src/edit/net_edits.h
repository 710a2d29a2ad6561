// The editor's edits, each made for the net as it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "edit/edit_command.h"
#include "net/net.h"

namespace zellnetz {

// A grid place as the net keeps it: the offsets of options "x" and "y"
// included, as loading adds them.
struct GridPlace {
  std::int32_t row;
  std::int32_t col;

  friend bool operator==(const GridPlace&, const GridPlace&) = default;
};

// Where a cell may be put: a row and column of 0 or more whose file values
// (the offsets taken off) are not -1, which a reload would read as "no
// place".
bool isEditablePlace(GridPlace place, const Options& options);

// The first `count` free names of the form Z1, Z2, …, lowest numbers
// first, each within the edition's name length; fewer when the names run out.
std::vector<std::string> freeCellNames(const Net& net, const Edition& edition, std::size_t count);

// A new cell at `place`, the list head (as if its block stood last in the
// file), named with the first free name and given every field's value for
// new cells. Nothing when no name is free.
std::optional<EditCommand> addCell(const Net& net, GridPlace place, const Edition& edition);

// Moves the cells by whole grid places; unplaced coordinates stay unplaced.
// Nothing when a cell would leave the editable places.
std::optional<EditCommand> moveCells(const Net& net, const std::vector<std::uint32_t>& cells,
                                     GridPlace by, const Options& options);

// Removes the cells with every connection from and to them.
EditCommand removeCells(const Net& net, std::vector<std::uint32_t> cells);

// A connection from `from` to `to` with the values for new connections, at
// the head of `from`'s list (as if its line stood last in the cell's block).
EditCommand connectCells(const Net& net, std::uint32_t from, std::uint32_t to);

// Removes connections, by connection index.
EditCommand removeConnections(const Net& net, std::vector<std::uint32_t> connections);

// Removes the cells with every connection from and to them, and the
// connections besides, as one edit.
EditCommand removeSelected(const Net& net, std::vector<std::uint32_t> cells,
                           std::vector<std::uint32_t> connections);

// Sets one parameter field (a key of kCellFields) of several cells, as a
// parameter line of the file would, then fills what loading would fill.
EditCommand setCellField(const Net& net, const std::vector<std::uint32_t>& cells, char key,
                         double value, const Edition& edition);

// Sets one parameter field (a key of kConnectionFields) of connections.
EditCommand setConnectionField(const Net& net, const std::vector<std::uint32_t>& connections,
                               char key, double value);

// Why `name` cannot be the name of cell `cell`, or nothing when it can:
// names are not empty, have no blank or control character, fit the
// edition's length and belong to one cell only.
std::optional<std::string> cellNameProblem(const Net& net, std::uint32_t cell,
                                           std::string_view name, const Edition& edition);

// Gives a cell a new name (check it with cellNameProblem first).
EditCommand renameCell(const Net& net, std::uint32_t cell, std::string name);

// Copied cells with the connections among them, in list order; targets
// are indices into `cells`.
struct CellClipboard {
  std::vector<Cell> cells;
  std::vector<std::vector<Connection>> outputs;

  bool empty() const { return cells.empty(); }
};

CellClipboard copyCells(const Net& net, std::vector<std::uint32_t> cells);

// The copied cells put in at the list head with new free names, moved so
// that the top left of their places lands at `at`. Nothing when the
// clipboard is empty, names run out or a place would not be editable.
std::optional<EditCommand> pasteCells(const Net& net, const CellClipboard& clipboard, GridPlace at,
                                      const Options& options, const Edition& edition);

}  // namespace zellnetz
