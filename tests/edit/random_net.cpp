// Random nets for the editor's tests and their field-by-field comparison.
#include "edit/random_net.h"

#include <bit>
#include <sstream>
#include <vector>

#include "base/wrapping.h"
#include "net/net_format.h"

namespace zellnetz::testing {

namespace {

// Builds random nets for the tests from the caller's generator and compares two nets field by
// field. randomNet makes the cells first and then one output list per cell, drawing each value
// from a mix of ordinary and awkward numbers and applying the defaults at the end of each cell and
// connection. The generator is passed by reference through all helpers, so adding, removing or
// reordering a draw changes every value after it for the same seed. sameNet gathers differences as
// text, and empty text means the nets agree.
double randomReal(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<double> unit(-1000.0, 1000.0);
  // Cases 0 to 5 get one draw in ten each and the default the other four. Case 2 gives at most two
  // decimals, for instance -437 becomes -4.37, while cases 3 and 4 give magnitudes up to about
  // 1e-27 and 1e43.
  switch (kind(random)) {
    case 0:
      return -1.0;
    case 1:
      return -0.0;
    case 2:
      return std::uniform_int_distribution<int>(-500, 500)(random) / 100.0;
    case 3:
      return unit(random) * 1e-30;
    case 4:
      return unit(random) * 1e40;
    case 5:
      return 0.125;
    default:
      return unit(random);
  }
}

// One draw in five is -1, one spans the whole 32-bit range, and three stay between 0 and 40.
std::int32_t randomInt(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 4);
  switch (kind(random)) {
    case 0:
      return -1;
    case 1:
      return std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(random);
    default:
      return std::uniform_int_distribution<std::int32_t>(0, 40)(random);
  }
}

// A coordinate as loading makes it from a file value: unset stays unset.
std::int32_t loadedCoordinate(std::mt19937& random, std::int32_t offset) {
  // One file value in six is unset on purpose. The check below goes by value, so a number drawn
  // from -3 to 60 that equals kUnsetInt stays unset too; any other is shifted, as 5 becomes 8 with
  // an offset of 3.
  const std::int32_t fileValue = std::uniform_int_distribution<int>(0, 5)(random) == 0
                                     ? kUnsetInt
                                     : std::uniform_int_distribution<int>(-3, 60)(random);
  return fileValue == kUnsetInt ? kUnsetInt : wrappingAdd(fileValue, offset);
}

Cell randomCell(std::mt19937& random, std::size_t number, const Options& options,
                const Edition& edition) {
  Cell cell;
  // Unique names that are not all of the generated form.
  cell.name = (number % 3 == 0 ? "A" : "Z") + std::to_string(number + 1);
  // Uniqueness rests on the digits, so the cut must leave them whole: at three characters number
  // 99, "A100", would become "A10", the name of number 9.
  cell.name.resize(
      std::min<std::size_t>(cell.name.size(), static_cast<std::size_t>(edition.nameLength)));
  cell.row = loadedCoordinate(random, options.rowOffset);
  cell.col = loadedCoordinate(random, options.colOffset);
  for (const CellFieldRow& field : kCellFields)
    field.store(cell, field.isInteger ? randomInt(random) : randomReal(random));
  // Must follow the stores, because the defaults depend on which fields were drawn as unset.
  applyCellDefaults(cell, edition.defaultPlasticity);
  return cell;
}

// Needs at least one cell unless the target is missing, since the upper bound is cells - 1.
// randomNet keeps to this: with no cells there are no lists to fill. When missingTargets is false,
// the draw for it is skipped altogether; otherwise one connection in eight gets kNoCell.
Connection randomConnection(std::mt19937& random, std::size_t cells, bool missingTargets) {
  Connection connection;
  const bool missing = missingTargets && std::uniform_int_distribution<int>(0, 7)(random) == 0;
  connection.target = missing ? kNoCell
                              : std::uniform_int_distribution<std::int32_t>(
                                    0, static_cast<std::int32_t>(cells) - 1)(random);
  for (const ConnectionFieldRow& field : kConnectionFields)
    field.store(connection, field.isInteger ? randomInt(random) : randomReal(random));
  applyConnectionDefaults(connection);
  return connection;
}

// Comparing the bit patterns tells 0.0 from -0.0, which == would call equal.
std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void compareCell(std::ostringstream& out, std::size_t i, const Cell& a, const Cell& b) {
  auto real = [&](const char* name, double x, double y) {
    if (bits(x) != bits(y)) out << "cell " << i << " " << name << ": " << x << " vs " << y << "\n";
  };
  auto integer = [&](const char* name, std::int64_t x, std::int64_t y) {
    if (x != y) out << "cell " << i << " " << name << ": " << x << " vs " << y << "\n";
  };
  if (a.name != b.name) out << "cell " << i << " name: " << a.name << " vs " << b.name << "\n";
  integer("row", a.row, b.row);
  integer("col", a.col, b.col);
  real("threshold", a.threshold, b.threshold);
  integer("refractoryPeriod", a.refractoryPeriod, b.refractoryPeriod);
  real("decay", a.decay, b.decay);
  real("plasticity", a.plasticity, b.plasticity);
  real("plasticityBase", a.plasticityBase, b.plasticityBase);
  real("plasticityRate", a.plasticityRate, b.plasticityRate);
  real("plasticityStep", a.plasticityStep, b.plasticityStep);
  // Potential and refractory count change as the net runs, so a net that has been stepped no
  // longer equals its freshly loaded twin.
  real("potential", a.potential, b.potential);
  integer("refractoryCount", a.refractoryCount, b.refractoryCount);
}

void compareConnection(std::ostringstream& out, std::size_t k, const Connection& a,
                       const Connection& b) {
  auto real = [&](const char* name, double x, double y) {
    if (bits(x) != bits(y))
      out << "connection " << k << " " << name << ": " << x << " vs " << y << "\n";
  };
  auto integer = [&](const char* name, std::int64_t x, std::int64_t y) {
    if (x != y) out << "connection " << k << " " << name << ": " << x << " vs " << y << "\n";
  };
  integer("target", a.target, b.target);
  real("weight", a.weight, b.weight);
  real("initialWeight", a.initialWeight, b.initialWeight);
  integer("delay", a.delay, b.delay);
  real("weightFactor", a.rule.weightFactor, b.rule.weightFactor);
  real("maxWeight", a.rule.maxWeight, b.rule.maxWeight);
  real("learnIncrement", a.rule.learnIncrement, b.rule.learnIncrement);
  integer("window", a.rule.window, b.rule.window);
  integer("transit", a.transit, b.transit);
  integer("lastArrival", a.lastArrival, b.lastArrival);
  integer("recent", a.recent, b.recent);
}

}  // namespace

Net randomNet(std::mt19937& random, const RandomNetShape& shape, const Options& options,
              const Edition& edition) {
  std::vector<Cell> cells;
  std::vector<std::vector<Connection>> outputs(shape.cells);
  for (std::size_t i = 0; i < shape.cells; ++i)
    cells.push_back(randomCell(random, i, options, edition));
  // The count includes both ends, so a cell may have no outputs, and targets are drawn
  // independently, so a list may name the same cell twice or its own owner.
  for (auto& list : outputs) {
    const std::size_t count =
        std::uniform_int_distribution<std::size_t>(0, shape.maxOutputs)(random);
    for (std::size_t k = 0; k < count; ++k)
      list.push_back(randomConnection(random, shape.cells, shape.missingTargets));
  }
  return Net(std::move(cells), outputs);
}

::testing::AssertionResult sameNet(const Net& expected, const Net& actual) {
  std::ostringstream out;
  // With different cell counts the loop below would index past the end of the shorter net.
  if (expected.cellCount() != actual.cellCount()) {
    out << "cells: " << expected.cellCount() << " vs " << actual.cellCount() << "\n";
  } else {
    for (std::size_t i = 0; i < expected.cellCount(); ++i) {
      compareCell(out, i, expected.cell(i), actual.cell(i));
      if (expected.outputs(i).size() != actual.outputs(i).size())
        out << "cell " << i << " outputs: " << expected.outputs(i).size() << " vs "
            << actual.outputs(i).size() << "\n";
    }
    // Connections are compared by their running number, which means the same owner in both nets
    // only if every output list has the same length. An earlier difference therefore skips this
    // part.
    if (expected.connectionCount() == actual.connectionCount() && out.str().empty()) {
      for (std::uint32_t k = 0; k < expected.connectionCount(); ++k)
        compareConnection(out, k, expected.connection(k), actual.connection(k));
    }
  }
  if (out.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << out.str().substr(0, 2000);
}

}  // namespace zellnetz::testing
