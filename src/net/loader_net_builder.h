// The net while the loader reads it: cells, connection columns and the cursors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "net/loader_rule_table.h"
#include "net/name_table.h"
#include "net/net.h"
#include "net/net_format.h"
#include "net/records.h"

namespace zellnetz {

// Remembers up to which record a field is known to be set, so that repeated
// "fill where unset" lines walk each record once instead of once per line.
// Records below the mark never hold the unset value; a store of the unset
// value below it moves the mark back.
class FillMark {
 public:
  // Calls visit(i) for every record from the mark up to `count`.
  template <class Visit>
  void fill(std::size_t count, Visit visit) {
    for (std::size_t i = filledUpTo_; i < count; ++i) visit(i);
    filledUpTo_ = count;
  }
  void noteUnsetAt(std::size_t index) {
    if (index < filledUpTo_) filledUpTo_ = index;
  }

 private:
  std::size_t filledUpTo_ = 0;
};

// The net while it is being read. Cells are held in file order and
// connections in the order of their lines, as columns; build() turns both
// into list order. The cursors of the description format live here: the
// current cell, and whether a current connection exists (it is then always
// the newest connection of the current cell).
class NetBuilder {
 public:
  // Every cell is made (the end of the first pass): the cell lists give back
  // the room they grew beyond them, which the connection columns need now.
  void allCellsMade();
  // Room for `count` connections, so the columns never move while they grow.
  void reserveConnections(std::size_t count);

  // A new cell becomes the current cell, with no current connection. Names
  // hold at most NameTable::kMaxNameLength bytes.
  void createCell(std::string_view name, std::int32_t row, std::int32_t col);
  // The cell defined last with exactly this name, or kNoCell.
  std::int32_t findCell(std::string_view name) const { return names_.find(name); }
  // Asks for the memory that looking up `name` will read.
  void prefetchCell(std::string_view name) const { names_.prefetch(name); }
  // Makes `cell` (or kNoCell) the current cell, with no current connection.
  void selectCell(std::int32_t cell);
  void clearCursors() { selectCell(kNoCell); }
  bool hasCurrentCell() const { return currentCell_ != kNoCell; }

  // Stores a value in the current cell, which must exist.
  void setCellField(const CellFieldRow& field, double value);
  // Stores a value in every cell created so far whose field is unset.
  void fillCells(const CellFieldRow& field, double value);

  // A connection of the current cell, which must exist, to `target` (a cell
  // or kNoCell). It starts a new list for the cell when there is no current
  // connection, dropping an earlier one, and becomes the current connection.
  void addConnection(std::int32_t target, double weight, std::int32_t delay);
  // The current cell has a connection in its list.
  bool currentCellHasConnection() const;
  // Stores a value in the newest connection of the current cell.
  void setNewestConnectionField(const ConnectionFieldRow& field, double value);
  // Stores a value in every connection created so far whose field is unset.
  void fillConnections(const ConnectionFieldRow& field, double value);

  // For each connection of the net that build() makes, in list order, its
  // index in line order; connections that a later block of their cell
  // dropped do not appear.
  std::vector<std::uint32_t> listOrder() const;

  // The net in list order. With `applyDefaults`, the fields still unset get
  // their defaults (plasticity and plasticityBase get `defaultPlasticity`).
  Net build(bool applyDefaults, double defaultPlasticity);

 private:
  struct OutputBlock {
    std::uint32_t first = 0;  // index of its oldest connection
    std::uint32_t count = 0;
  };

  FillMark& mark(const CellFieldRow& field) { return cellMarks_[fieldIndex(field)]; }
  FillMark& mark(const ConnectionFieldRow& field) { return connectionMarks_[fieldIndex(field)]; }
  // Sets a file-wide field (weight or delay) of connection `k` if unset.
  void fillFileWideField(std::size_t k, const ConnectionFieldRow& field, double value);
  bool blocksFollowCellOrder() const;
  // Puts the columns into list order, cell by cell; fills `firstOutput`.
  void arrangeInListOrder(std::vector<std::uint32_t>& firstOutput);
  // The fixed columns in list order, targets as list indices, and the
  // learning rules numbered in the order they are first used.
  ConnectionColumns takeColumns(bool applyDefaults);

  std::vector<Cell> cells_;          // file order
  std::vector<OutputBlock> blocks_;  // per cell, file order
  // Connections in line order. Targets are file indices; the weight is also
  // the initial weight, as nothing sets one without the other while loading;
  // the arrival records hold the rule numbers of rules_.
  std::vector<std::int32_t> targets_;
  std::vector<std::int32_t> delays_;
  std::vector<double> weights_;
  std::vector<ArrivalRecord> arrivals_;
  LoaderRuleTable rules_;
  NameTable names_;
  std::int32_t currentCell_ = kNoCell;
  bool hasCurrentConnection_ = false;
  std::array<FillMark, kCellFields.size()> cellMarks_{};
  std::array<FillMark, kConnectionFields.size()> connectionMarks_{};
};

}  // namespace zellnetz
