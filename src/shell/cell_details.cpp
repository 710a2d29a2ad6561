// Finding the cell under the mouse and describing it.
#include "shell/cell_details.h"

#include <algorithm>

#include "net/net_format.h"
#include "net/number_format.h"
#include "shell/printable_text.h"
#include "views/coordinates.h"
#include "views/net_view_geometry.h"
#include "views/trace_view.h"

namespace zellnetz {

namespace {

// Inverts the column layout: the pixel distance from the left edge of the first column, divided by
// the column step, gives a list position counted from 1, which becomes a list index only at the
// end. Only the upper limit of y is tested here, so a point far below the columns still finds its
// cell.
std::optional<std::size_t> columnAt(const Net& net, const Options& options, const Edition& edition,
                                    int x, int y) {
  // The step is the divisor below, so a zero step has to leave here.
  if (y < kNetViewTop || edition.columnStep <= 0) return std::nullopt;
  const std::int64_t offset = std::int64_t{x} - traceColumnLeft(options, edition, 0);
  // Integer division rounds toward zero, so without this test a point just left of the first
  // column would count as inside it.
  if (offset < 0) return std::nullopt;
  // With traceStart 5, a step of 10 and an offset of 23 pixels, the position is 5 + 2 = 7, hence
  // index 6.
  const std::int64_t position = options.traceStart + offset / edition.columnStep;
  if (!inTraceWindow(options, edition, position)) return std::nullopt;
  // Position 0 would wrap to a huge index in the unsigned cast below.
  if (position < 1 || position > static_cast<std::int64_t>(net.cellCount())) return std::nullopt;
  return static_cast<std::size_t>(position - 1);
}

// The key must belong to a cell field, as the lookup's result is dereferenced untested. Negative
// decimals in the field's dump format mark a whole number.
std::string cellValue(const Cell& cell, char key) {
  const CellFieldRow& field = *cellFieldOfKey(key);
  const double value = field.dumped(cell);
  if (field.dumpFormat.decimals < 0) return formatInteger(static_cast<std::int32_t>(value));
  return formatFixed(value, field.dumpFormat.decimals);
}

std::string connectionValue(const Connection& connection, char key) {
  const ConnectionFieldRow& field = *connectionFieldOfKey(key);
  const double value = field.dumped(connection);
  if (field.dumpFormat.decimals < 0) return formatInteger(static_cast<std::int32_t>(value));
  return formatFixed(value, field.dumpFormat.decimals);
}

std::string targetName(const Net& net, const Connection& connection) {
  // The marker for a missing target has to be caught before the cast, since it is no index into
  // the cells.
  return connection.target == kNoCell
             ? std::string("(fehlende Zelle)")
             : shownText(net.cell(static_cast<std::size_t>(connection.target)).name);
}

std::string transitText(std::int32_t transit) {
  return transit == 0 ? std::string("kein Spike unterwegs")
                      : "Spike unterwegs: " + formatInteger(transit);
}

// k counts through the connections of the whole net, not those of one cell.
std::string connectionLine(const Net& net, std::uint32_t k) {
  const Connection connection = net.connection(k);
  const std::string target = targetName(net, connection);
  std::string line = "  \u2192 " + target + ": Gewicht w " + connectionValue(connection, 'w') +
                     ", Verz\u00f6gerung d " + connectionValue(connection, 'd') + ", ";
  return line + transitText(net.transit(k));
}

// "Lernzuwachs l -1.00", the field's name from the editor's table.
std::string learningValue(const Connection& connection, char key) {
  return std::string(editableConnectionField(key).label) + " " + key + " " +
         connectionValue(connection, key);
}

}  // namespace

std::optional<std::size_t> cellAtPoint(const Net& net, const Options& options,
                                       const Edition& edition, int x, int y) {
  // The net drawing is asked first and decides alone, even when a graph option is set as well.
  if (options.drawsNet()) return NetViewGeometry::of(options, edition).cellAt(net, x, y);
  if (options.anyGraph() || options.tableView()) return columnAt(net, options, edition, x, y);
  return std::nullopt;
}

// The index must be that of an existing cell; the text shows it plus one, as list positions start
// at 1.
std::string describeCell(const Net& net, std::size_t index) {
  const Cell& cell = net.cell(index);
  std::string text =
      "Zelle " + shownText(cell.name) + ", Listenplatz " + std::to_string(index + 1) + "\n";
  text +=
      "Potential " + formatFixed(cell.potential, 2) + ", Schwelle s " + cellValue(cell, 's') + "\n";
  text += "Refrakt\u00e4rz\u00e4hler " + formatInteger(cell.refractoryCount) +
          ", Refrakt\u00e4rzeit r " + cellValue(cell, 'r') + "\n";
  text += "Abklingen a " + cellValue(cell, 'a') + "\n";
  text += "Plastizit\u00e4t v " + cellValue(cell, 'v') + " (Ruhewert " +
          formatFixed(cell.plasticityBase, 4) + "), g " + cellValue(cell, 'g') + ", h " +
          cellValue(cell, 'h') + "\n";
  const ConnectionRange range = net.outputs(index);
  text += "Ausgehende Verbindungen: " + std::to_string(range.size());
  // One past the last connection listed. With first 100 and 50 outputs it is 120, so the loop
  // writes 100 to 119 and the closing line counts 150 - 120 = 30 more.
  const std::uint32_t listed = range.first + static_cast<std::uint32_t>(std::min<std::size_t>(
                                                 range.size(), kListedConnections));
  // The line end goes before each entry, which leaves the finished text without one.
  for (std::uint32_t k = range.first; k < listed; ++k) text += "\n" + connectionLine(net, k);
  if (range.end > listed)
    text += "\n  \u2026 und " + std::to_string(range.end - listed) + " weitere";
  return text;
}

std::string describeConnection(const Net& net, std::uint32_t index) {
  const Connection connection = net.connection(index);
  const std::size_t owner = net.ownerOf(index);
  std::string text = "Verbindung " + shownText(net.cell(owner).name) + " \u2192 " +
                     targetName(net, connection) + "\n";
  text += "Gewicht w " + connectionValue(connection, 'w') + " (Anfangsgewicht " +
          formatFixed(connection.initialWeight, 2) + "), Verz\u00f6gerung d " +
          connectionValue(connection, 'd') + "\n";
  // The fields the dump writes on lines of their own (the learning rule),
  // two to a line.
  std::size_t shown = 0;
  for (const ConnectionFieldRow& field : kConnectionFields) {
    if (!field.dumpedOnOwnLine) continue;
    // The count rises before the test, so the second, fourth and later even values end their line
    // and the odd ones leave a comma open.
    text += learningValue(connection, field.key) + (++shown % 2 == 0 ? "\n" : ", ");
  }
  // After an odd number of values the text ends in an open ", ", two characters that give way to a
  // line end, so that the spike text starts on its own line. Three values give "A, B", then "C".
  if (shown % 2 != 0) text.replace(text.size() - 2, 2, "\n");
  return text + transitText(net.transit(index));
}

}  // namespace zellnetz
