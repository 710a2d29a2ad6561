// Making the editor's edits: new cells and connections, moves, removals, values, paste.
#include "edit/net_edits.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <iterator>
#include <set>

#include "base/text_encoding.h"
#include "base/wrapping.h"
#include "net/net_format.h"

namespace zellnetz {

namespace {

// Builds the editor's edits as EditCommand values and changes no net itself. Added and removed
// things travel in a NetPiece, while changed values travel as parallel `before` and `after` lists,
// which is all that undo and redo need. Indices refer to the net passed in, so a command fits that
// net alone. An edit that runs out of names or would put a cell on a place that is not editable
// yields nothing at all instead of a partial result.
constexpr char kNamePrefix = 'Z';

// The number of a name of the form Z<digits> without a leading zero, or 0.
std::uint64_t generatedNumber(std::string_view name) {
  // "Z01" must not count as Z1, since the two are different names. "Z0" is refused as well, which
  // leaves 0 free to mean "no such name".
  if (name.size() < 2 || name[0] != kNamePrefix || name[1] == '0') return 0;
  std::uint64_t number = 0;
  const auto result = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  return result.ec == std::errc() && result.ptr == name.data() + name.size() ? number : 0;
}

// Fills each field in the format table with its value for new cells; only 'v' takes its value from
// the edition instead.
Cell newCell(std::string name, GridPlace place, const Edition& edition) {
  Cell cell;
  cell.name = std::move(name);
  cell.row = place.row;
  cell.col = place.col;
  for (const CellFieldRow& field : kCellFields) {
    const EditableField& editable = editableCellField(field.key);
    field.store(cell, field.key == 'v' ? edition.defaultPlasticity : editable.newValue);
  }
  return cell;
}

Connection newConnection(std::uint32_t target) {
  Connection connection;
  connection.target = static_cast<std::int32_t>(target);
  for (const ConnectionFieldRow& field : kConnectionFields)
    field.store(connection, editableConnectionField(field.key).newValue);
  return connection;
}

// The cells or connections of `indices` as they are and as `change` leaves
// them; none where `change` says the edit cannot be made.
template <typename Change, typename Read, typename Modify>
std::optional<Change> changedEach(const std::vector<std::uint32_t>& indices, Read read,
                                  Modify change) {
  Change result;
  for (std::uint32_t index : indices) {
    auto value = read(index);
    result.indices.push_back(index);
    // The copy is taken before `change` runs on the value, so entry i of `before` and `after`
    // describe the same index.
    result.before.push_back(value);
    // One refusal drops the whole edit, including the entries already collected.
    if (!change(value)) return std::nullopt;
    result.after.push_back(std::move(value));
  }
  return result;
}

// The lambda refers to `net`, so it must not outlive it. It returns a copy of the cell, which the
// caller may modify freely.
auto cellReader(const Net& net) {
  return [&net](std::uint32_t index) { return net.cell(index); };
}

// "Schwelle von Zelle Z1 ändern".
std::string fieldChangeText(const EditableField& field, const std::string& what) {
  return std::string(field.label) + " von " + what + " \u00e4ndern";
}

// Undo texts are shown as UTF-8; names are stored bytes.
std::string countedCells(std::size_t count, std::string_view oneName) {
  return count == 1 ? "Zelle " + utf8FromStored(oneName) : std::to_string(count) + " Zellen";
}

std::string cellsText(const Net& net, const std::vector<std::uint32_t>& cells) {
  return countedCells(cells.size(), cells.empty() ? std::string() : net.cell(cells[0]).name);
}

// A connection without a target cell shows "?" in place of a name; looking up kNoCell as an index
// would be out of range.
std::string connectionText(const Net& net, std::uint32_t from, std::int32_t to) {
  const std::string target = to == kNoCell
                                 ? std::string("?")
                                 : utf8FromStored(net.cell(static_cast<std::size_t>(to)).name);
  return "Verbindung " + utf8FromStored(net.cell(from).name) + " \u2192 " + target;
}

std::string connectionsText(const Net& net, const std::vector<std::uint32_t>& connections) {
  if (connections.size() != 1) return std::to_string(connections.size()) + " Verbindungen";
  return connectionText(net, net.ownerOf(connections[0]), net.target(connections[0]));
}

// std::unique drops only neighbouring duplicates, so the sort has to come first: 3, 1, 3 becomes
// 1, 3.
void sortUnique(std::vector<std::uint32_t>& indices) {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

// An unset coordinate stays unset; adding the shift would turn the marker into a real place.
std::int32_t movedCoordinate(std::int32_t value, std::int32_t by) {
  return value == kUnsetInt ? value : wrappingAdd(value, by);
}

}  // namespace

namespace {

// The value without its offset must not equal the unset marker either, or a placed cell could not
// be told from an unplaced one in that form.
bool editableCoordinate(std::int32_t value, std::int32_t offset) {
  return value >= 0 && wrappingSubtract(value, offset) != kUnsetInt;
}

// A cell moved from `before` to `after`: every coordinate that was set
// lands on an editable value (an unset one stays unset).
bool movedToEditablePlace(const Cell& before, const Cell& after, const Options& options) {
  // The question whether a coordinate was set goes to `before`: a move that happens to land on
  // kUnsetInt is then checked like any other place instead of passing as unset.
  return (before.row == kUnsetInt || editableCoordinate(after.row, options.rowOffset)) &&
         (before.col == kUnsetInt || editableCoordinate(after.col, options.colOffset));
}

}  // namespace

bool isEditablePlace(GridPlace place, const Options& options) {
  return editableCoordinate(place.row, options.rowOffset) &&
         editableCoordinate(place.col, options.colOffset);
}

// Gives the lowest unused numbers in rising order: with Z1 and Z3 taken, a count of 2 gives Z2 and
// Z4. The result is shorter than `count` when the name length runs out, so callers must check its
// size.
std::vector<std::string> freeCellNames(const Net& net, const Edition& edition, std::size_t count) {
  std::set<std::uint64_t> taken;
  for (const Cell& cell : net.cells()) {
    if (const std::uint64_t number = generatedNumber(cell.name)) taken.insert(number);
  }
  std::vector<std::string> names;
  // A negative length would become a huge unsigned number and lift the limit, so it counts as 0.
  const std::size_t length = static_cast<std::size_t>(std::max(edition.nameLength, 0));
  for (std::uint64_t number = 1; names.size() < count; ++number) {
    std::string name = kNamePrefix + std::to_string(number);
    // Later numbers are never shorter, so the search can end here; a length of 3 stops after Z99.
    if (name.size() > length) break;
    if (!taken.contains(number)) names.push_back(std::move(name));
  }
  return names;
}

std::optional<EditCommand> addCell(const Net& net, GridPlace place, const Edition& edition) {
  std::vector<std::string> names = freeCellNames(net, edition, 1);
  if (names.empty()) return std::nullopt;
  // Built before the name is moved into the cell below.
  const std::string text = "Zelle " + names[0] + " hinzuf\u00fcgen";
  NetPiece piece;
  piece.cells.push_back({0, newCell(std::move(names[0]), place, edition)});
  return EditCommand{AddPiece{std::move(piece)}, text};
}

std::optional<EditCommand> moveCells(const Net& net, const std::vector<std::uint32_t>& cells,
                                     GridPlace by, const Options& options) {
  std::optional<ChangeCells> change =
      changedEach<ChangeCells>(cells, cellReader(net), [&](Cell& cell) {
        // The check below needs the old coordinates to know which of them were set.
        const Cell before = cell;
        // The sum wraps instead of overflowing, and the check then sees the result: row 2 moved by
        // -3 gives -1, which refuses the whole move.
        cell.row = movedCoordinate(cell.row, by.row);
        cell.col = movedCoordinate(cell.col, by.col);
        return movedToEditablePlace(before, cell, options);
      });
  if (!change) return std::nullopt;
  return EditCommand{std::move(*change), cellsText(net, cells) + " verschieben"};
}

EditCommand removeCells(const Net& net, std::vector<std::uint32_t> cells) {
  // Done before the text is made, so that a cell listed twice is counted once.
  sortUnique(cells);
  std::string text = cellsText(net, cells) + " l\u00f6schen";
  return {RemovePiece{pieceOfCells(net, cells)}, std::move(text)};
}

EditCommand connectCells(const Net& net, std::uint32_t from, std::uint32_t to) {
  NetPiece piece;
  // The new connection is placed at position 0 among the outputs of `from`.
  piece.connections.push_back({from, 0, newConnection(to)});
  return {AddPiece{std::move(piece)},
          connectionText(net, from, static_cast<std::int32_t>(to)) + " hinzuf\u00fcgen"};
}

EditCommand removeConnections(const Net& net, std::vector<std::uint32_t> connections) {
  sortUnique(connections);
  std::string text = connectionsText(net, connections) + " l\u00f6schen";
  return {RemovePiece{pieceOfConnections(net, connections)}, std::move(text)};
}

EditCommand removeSelected(const Net& net, std::vector<std::uint32_t> cells,
                           std::vector<std::uint32_t> connections) {
  // A selection of one kind goes to the simpler function, which also keeps "0 Zellen" or "0
  // Verbindungen" out of the undo text.
  if (cells.empty()) return removeConnections(net, std::move(connections));
  if (connections.empty()) return removeCells(net, std::move(cells));
  sortUnique(cells);
  sortUnique(connections);
  NetPiece piece = pieceOfCells(net, cells);
  const NetPiece extra = pieceOfConnections(net, connections);
  // Owner and position together identify a connection. A selected connection may also belong to a
  // selected cell and so appear in both pieces, but it may be removed only once.
  const auto place = [](const PlacedConnection& c) { return std::pair{c.owner, c.position}; };
  std::vector<PlacedConnection> merged;
  // The merge expects both lists ordered by owner, then position, and puts equal entries side by
  // side, where the following std::unique finds them.
  std::merge(
      piece.connections.begin(), piece.connections.end(), extra.connections.begin(),
      extra.connections.end(), std::back_inserter(merged),
      [&](const PlacedConnection& a, const PlacedConnection& b) { return place(a) < place(b); });
  merged.erase(std::unique(merged.begin(), merged.end(),
                           [&](const PlacedConnection& a, const PlacedConnection& b) {
                             return place(a) == place(b);
                           }),
               merged.end());
  piece.connections = std::move(merged);
  // Counts the connections that were selected, not the further ones that go along with the cells.
  std::string text =
      cellsText(net, cells) + " und " + connectionsText(net, connections) + " l\u00f6schen";
  return {RemovePiece{std::move(piece)}, std::move(text)};
}

EditCommand setCellField(const Net& net, const std::vector<std::uint32_t>& cells, char key,
                         double value, const Edition& edition) {
  const CellFieldRow* field = cellFieldOfKey(key);
  assert(field != nullptr);
  // Dereferencing the optional is fine because the lambda returns true for every cell.
  ChangeCells change = *changedEach<ChangeCells>(cells, cellReader(net), [&](Cell& cell) {
    field->store(cell, value);
    // The defaults run after the store, so `after` holds the final cell and redo does not have to
    // work them out again.
    applyCellDefaults(cell, edition.defaultPlasticity);
    return true;
  });
  return {std::move(change), fieldChangeText(editableCellField(key), cellsText(net, cells))};
}

EditCommand setConnectionField(const Net& net, const std::vector<std::uint32_t>& connections,
                               char key, double value) {
  const ConnectionFieldRow* field = connectionFieldOfKey(key);
  assert(field != nullptr);
  const auto read = [&net](std::uint32_t k) { return net.connection(k); };
  // Works as in setCellField: no connection is refused, so there is always a result, and the
  // defaults are part of `after`.
  ChangeConnections change =
      *changedEach<ChangeConnections>(connections, read, [&](Connection& connection) {
        field->store(connection, value);
        applyConnectionDefaults(connection);
        return true;
      });
  return {std::move(change),
          fieldChangeText(editableConnectionField(key), connectionsText(net, connections))};
}

// Returns the first rule the name breaks, as text for the user, or nothing when the name can be
// used. The length is counted in bytes.
std::optional<std::string> cellNameProblem(const Net& net, std::uint32_t cell,
                                           std::string_view name, const Edition& edition) {
  if (name.empty()) return "Der Name darf nicht leer sein";
  if (name.size() > static_cast<std::size_t>(edition.nameLength))
    return "H\u00f6chstens " + std::to_string(edition.nameLength) + " Zeichen";
  for (const char c : name) {
    // Without the cast, bytes from 128 up would be negative where char is signed and be refused as
    // control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == 127)
      return "Keine Leerzeichen oder Steuerzeichen im Namen";
  }
  const std::int32_t owner = net.findCell(name);
  // The cell's own name is no conflict, so confirming it unchanged is accepted.
  if (owner != kNoCell && static_cast<std::uint32_t>(owner) != cell)
    return "Eine andere Zelle hei\u00dft schon so";
  return std::nullopt;
}

// Checks nothing itself; cellNameProblem holds the rules for `name`.
EditCommand renameCell(const Net& net, std::uint32_t cell, std::string name) {
  ChangeCells change;
  change.indices.push_back(cell);
  change.before.push_back(net.cell(cell));
  Cell renamed = net.cell(cell);
  // Needs both names, so it comes before the new one is moved over the old one.
  std::string text =
      "Zelle " + utf8FromStored(renamed.name) + " in " + utf8FromStored(name) + " umbenennen";
  renamed.name = std::move(name);
  change.after.push_back(std::move(renamed));
  return {std::move(change), std::move(text)};
}

CellClipboard copyCells(const Net& net, std::vector<std::uint32_t> cells) {
  sortUnique(cells);
  // Maps a net index to a place in the clipboard. Copying cells 2 and 5 gives them 0 and 1, so a
  // connection from 2 to 5 is kept as 0 to 1, while one from 2 to 3 is dropped.
  std::vector<std::int32_t> clipIndex(net.cellCount(), kNoCell);
  for (std::size_t i = 0; i < cells.size(); ++i) clipIndex[cells[i]] = static_cast<std::int32_t>(i);
  CellClipboard clipboard;
  for (std::uint32_t index : cells) {
    clipboard.cells.push_back(net.cell(index));
    // Every copied cell gets a list, even an empty one, because pasteCells reads outputs[i] for
    // cells[i].
    std::vector<Connection>& outputs = clipboard.outputs.emplace_back();
    const ConnectionRange range = net.outputs(index);
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const std::int32_t target = net.target(k);
      // The test for kNoCell must come first, as it guards the index into clipIndex.
      if (target == kNoCell || clipIndex[static_cast<std::size_t>(target)] == kNoCell) continue;
      Connection connection = net.connection(k);
      connection.target = clipIndex[static_cast<std::size_t>(target)];
      outputs.push_back(connection);
    }
  }
  return clipboard;
}

std::optional<EditCommand> pasteCells(const Net& net, const CellClipboard& clipboard, GridPlace at,
                                      const Options& options, const Edition& edition) {
  if (clipboard.empty()) return std::nullopt;
  std::vector<std::string> names = freeCellNames(net, edition, clipboard.cells.size());
  if (names.size() < clipboard.cells.size()) return std::nullopt;
  // INT32_MAX remains where no copied cell has that coordinate set, and the shift is then 0.
  GridPlace topLeft{INT32_MAX, INT32_MAX};
  for (const Cell& cell : clipboard.cells) {
    if (cell.row != kUnsetInt) topLeft.row = std::min(topLeft.row, cell.row);
    if (cell.col != kUnsetInt) topLeft.col = std::min(topLeft.col, cell.col);
  }
  // The smallest row and column land on `at`, and the cells keep their distances: rows 4 and 7
  // pasted at row 10 shift by 6 to 10 and 13.
  const GridPlace by{topLeft.row == INT32_MAX ? 0 : wrappingSubtract(at.row, topLeft.row),
                     topLeft.col == INT32_MAX ? 0 : wrappingSubtract(at.col, topLeft.col)};
  NetPiece piece;
  for (std::uint32_t i = 0; i < clipboard.cells.size(); ++i) {
    Cell cell = clipboard.cells[i];
    cell.name = std::move(names[i]);
    cell.row = movedCoordinate(cell.row, by.row);
    cell.col = movedCoordinate(cell.col, by.col);
    if (!movedToEditablePlace(clipboard.cells[i], cell, options)) return std::nullopt;
    // The cells get places 0, 1, 2 and so on, the same numbers that owners and targets use in the
    // clipboard, so the connections need no renumbering.
    piece.cells.push_back({i, std::move(cell)});
    for (std::uint32_t position = 0; position < clipboard.outputs[i].size(); ++position)
      piece.connections.push_back({i, position, clipboard.outputs[i][position]});
  }
  // The name is read from the piece, since names[0] has been moved from by now.
  std::string text =
      countedCells(clipboard.cells.size(), piece.cells[0].cell.name) + " einf\u00fcgen";
  return EditCommand{AddPiece{std::move(piece)}, std::move(text)};
}

}  // namespace zellnetz
