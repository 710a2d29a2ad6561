// Copying the net's columns into numpy arrays.
#include "net_arrays.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/net_format.h"

namespace py = pybind11;

namespace zellnetz {

namespace {

// Turns the net's cells and connections into numpy arrays that Python can read but not write. The
// arrays are fresh copies, so later steps of the simulation do not change one already handed out.
// cellFields() returns descriptions whose read functions copy a column only when they are called
// with a net, while connectionArrays() copies its columns at once. The helpers fill an array
// through a raw pointer first and clear its write flag last, because mutable_data() throws on an
// array that is not writeable.
template <class T>
py::array column(const Net& net, T Cell::*field) {
  const std::span<const Cell> cells = net.cells();
  py::array_t<T> array(static_cast<py::ssize_t>(cells.size()));
  T* out = array.mutable_data();
  for (const Cell& cell : cells) *out++ = cell.*field;
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

// One value per connection, in index order, from `valueOf(index)`.
template <class T, class Value>
py::array connectionColumn(const Net& net, Value valueOf) {
  // T decides the numpy element type and has to be named by the caller, as no argument lets it be
  // deduced. The count is narrowed to 32 bits to match the index passed to valueOf.
  const auto count = static_cast<std::uint32_t>(net.connectionCount());
  py::array_t<T> array(static_cast<py::ssize_t>(count));
  T* out = array.mutable_data();
  for (std::uint32_t k = 0; k < count; ++k) out[k] = static_cast<T>(valueOf(k));
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

// Finds each connection's source by walking the cells' half-open output ranges and writing the
// cell's index into the slots of its range. With 0 to 2 for cell 0 and 2 to 3 for cell 1 the
// result is 0, 0, 1. A cell with an empty range writes nothing.
py::array sources(const Net& net) {
  std::vector<std::int32_t> owners(net.connectionCount());
  for (std::size_t cell = 0; cell < net.cellCount(); ++cell) {
    const ConnectionRange range = net.outputs(cell);
    for (std::uint32_t k = range.first; k < range.end; ++k)
      owners[k] = static_cast<std::int32_t>(cell);
  }
  return readOnlyCopy<std::int32_t>(owners);
}

// A file field of every cell, from the net format's row of it.
template <class T>
py::array fileColumn(const Net& net, const CellFieldRow& row) {
  const std::span<const Cell> cells = net.cells();
  py::array_t<T> array(static_cast<py::ssize_t>(cells.size()));
  T* out = array.mutable_data();
  for (const Cell& cell : cells) *out++ = static_cast<T>(row.dumped(cell));
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

// The overload for connections, told apart from the one for cells by its arguments. It takes the
// list rather than the net, so that one list can serve every field row.
template <class T>
py::array fileColumn(std::span<const Connection> connections, const ConnectionFieldRow& row) {
  py::array_t<T> array(static_cast<py::ssize_t>(connections.size()));
  T* out = array.mutable_data();
  for (const Connection& connection : connections) *out++ = static_cast<T>(row.dumped(connection));
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

// The cells' state, which no file line sets as such; the fields that the
// file sets follow from the net format's rows.
std::vector<CellField> stateFields() {
  return {
      {"potentials", "Every cell's potential (float64), in list order.",
       [](const Net& net) { return column(net, &Cell::potential); }},
      {"refractory_counts", "Steps each cell stays refractory (int32); 0 when it is not.",
       [](const Net& net) { return column(net, &Cell::refractoryCount); }},
      {"plasticity_bases", "The rest value that each cell's plasticity returns to (float64).",
       [](const Net& net) { return column(net, &Cell::plasticityBase); }},
      {"rows", "Every cell's row in the net view (int32); -1 for none.",
       [](const Net& net) { return column(net, &Cell::row); }},
      {"cols", "Every cell's column in the net view (int32); -1 for none.",
       [](const Net& net) { return column(net, &Cell::col); }},
  };
}

}  // namespace

// The state fields come first, then one field per row of kCellFields, so a row added to that table
// needs no change here.
std::vector<CellField> cellFields() {
  std::vector<CellField> fields = stateFields();
  for (const CellFieldRow& row : kCellFields) {
    const std::string type = row.isInteger ? "int32" : "float64";
    fields.push_back({std::string(row.column),
                      "Every cell's " + std::string(row.meaning) + " (" + type +
                          "), the net file's \"" + std::string(1, row.key) + "\" value.",
                      [&row](const Net& net) {
                        // The capture refers to the element of kCellFields itself, not to a copy,
                        // so the table has to outlive the returned functions.
                        return row.isInteger ? fileColumn<std::int32_t>(net, row)
                                             : fileColumn<double>(net, row);
                      }});
  }
  return fields;
}

// The arrays up to "recent" are indexed by connection: entry k of "source", "target" and "transit"
// belongs to the same connection k.
py::dict connectionArrays(const Net& net) {
  py::dict arrays;
  arrays["source"] = sources(net);
  arrays["target"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.target(k); });
  arrays["initial_weight"] =
      connectionColumn<double>(net, [&](std::uint32_t k) { return net.initialWeight(k); });
  arrays["transit"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.transit(k); });
  arrays["last_arrival"] =
      connectionColumn<std::int32_t>(net, [&](std::uint32_t k) { return net.lastArrival(k); });
  arrays["recent"] = connectionColumn<bool>(net, [&](std::uint32_t k) { return net.recent(k); });
  // Every field of the net format, from its row.
  const std::vector<Connection> connections = net.connectionList();
  // A row whose column repeated one of the keys above would replace that array. The list can go at
  // return because the arrays hold copies.
  for (const ConnectionFieldRow& row : kConnectionFields) {
    arrays[py::str(std::string(row.column))] = row.isInteger
                                                   ? fileColumn<std::int32_t>(connections, row)
                                                   : fileColumn<double>(connections, row);
  }
  return arrays;
}

}  // namespace zellnetz
