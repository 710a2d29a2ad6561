// Every field of the net format tables survives a dump and reload, and a save and reload.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "base/text_sink.h"
#include "edit/net_writer.h"
#include "net/loader.h"
#include "net/net_format.h"
#include "outputs/state_dump.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

// What every field holds before the one under test changes: set, so that
// no load default applies, and different from kChanged.
constexpr double kBaseReal = 0.5;
constexpr double kBaseInteger = 2;
// The value under test: one that each field's dump form writes exactly.
constexpr double kChangedReal = 0.75;
constexpr double kChangedInteger = 3;

double baseValue(bool isInteger) { return isInteger ? kBaseInteger : kBaseReal; }
double changedValue(bool isInteger) { return isInteger ? kChangedInteger : kChangedReal; }

// One cell "A" with one connection to itself (a list of one reads the same
// both ways round), every field at its base value.
struct OneCellNet {
  Cell cell;
  Connection connection;

  OneCellNet() {
    cell.name = "A";
    cell.row = 1;
    cell.col = 1;
    for (const CellFieldRow& field : kCellFields) field.store(cell, baseValue(field.isInteger));
    connection.target = 0;
    for (const ConnectionFieldRow& field : kConnectionFields) {
      field.store(connection, baseValue(field.isInteger));
    }
  }

  Net net() const { return Net({cell}, {{connection}}); }
};

using Writer = std::function<FileStatus(const Net&, const std::string&)>;

struct WriterCase {
  const char* what;
  Writer write;
};

const WriterCase kWriters[] = {
    {"state dump",
     [](const Net& net, const std::string& path) {
       return writeStateDump(net, 0, Options{}, Edition::full(), path);
     }},
    {"saved net description",
     [](const Net& net, const std::string& path) {
       return writeNetDescription(net, Options{}, path);
     }},
};

Net writtenAndLoaded(const Net& net, const Writer& write) {
  testing::TempDir dir;
  Options options;
  options.netFile = (dir / "net.txt").string();
  EXPECT_EQ(write(net, options.netFile), std::nullopt);
  StringSink protocol;
  LoadOutcome loaded = loadNet(options, Edition::full(), protocol);
  EXPECT_FALSE(loaded.error.has_value());
  EXPECT_FALSE(loaded.netError) << protocol.text();
  return std::move(loaded.net);
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every field of both tables as `cell` and `connection` have it, bit for bit.
void expectSameFields(const Net& loaded, const Cell& cell, const Connection& connection) {
  ASSERT_EQ(loaded.cellCount(), 1u);
  ASSERT_EQ(loaded.connectionCount(), 1u);
  const Cell& loadedCell = loaded.cell(0);
  const Connection loadedConnection = loaded.connection(0);
  for (const CellFieldRow& field : kCellFields) {
    EXPECT_EQ(bits(field.dumped(loadedCell)), bits(field.dumped(cell)))
        << "cell field " << field.key << ": " << field.dumped(loadedCell);
    EXPECT_EQ(field.isUnset(loadedCell), field.isUnset(cell)) << "cell field " << field.key;
  }
  for (const ConnectionFieldRow& field : kConnectionFields) {
    EXPECT_EQ(bits(field.dumped(loadedConnection)), bits(field.dumped(connection)))
        << "connection field " << field.key << ": " << field.dumped(loadedConnection);
    EXPECT_EQ(field.isUnset(loadedConnection), field.isUnset(connection))
        << "connection field " << field.key;
  }
  EXPECT_EQ(bits(loadedConnection.initialWeight), bits(connection.initialWeight));
}

// For each writer and each row of `rows`: the row's field of `record` set to
// its changed value, written, loaded, and every field compared.
template <typename Rows, typename Record>
void expectEveryRowBack(const Rows& rows, Record OneCellNet::*record, const char* what) {
  for (const WriterCase& writer : kWriters) {
    for (const auto& field : rows) {
      SCOPED_TRACE(std::string(writer.what) + ", " + what + " " + field.key);
      OneCellNet start;
      field.store(start.*record, changedValue(field.isInteger));
      ASSERT_NE(field.dumped(start.*record), baseValue(field.isInteger));
      expectSameFields(writtenAndLoaded(start.net(), writer.write), start.cell, start.connection);
    }
  }
}

TEST(FieldRoundTrip, EveryCellFieldComesBackFromTheFile) {
  expectEveryRowBack(kCellFields, &OneCellNet::cell, "cell field");
}

TEST(FieldRoundTrip, EveryConnectionFieldComesBackFromTheFile) {
  expectEveryRowBack(kConnectionFields, &OneCellNet::connection, "connection field");
}

}  // namespace
}  // namespace zellnetz
