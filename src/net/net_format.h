// The parameter fields of the net description format, one table row each.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/records.h"

namespace zellnetz {

// How the dump writes a field: an integer, or a real with this many decimals.
struct DumpFormat {
  int decimals;  // -1 for an integer
};

// How the editor shows, checks and first fills one parameter field. The
// labels are the ones the window's other texts use.
struct FieldEditing {
  std::string_view label;    // German, as the window shows it
  std::string_view unit;     // empty where the value has none
  std::string_view tooltip;  // what the field does, in the user's words
  double minimum;            // the range the editor accepts, ends included
  double maximum;
  double newValue;    // what a cell or connection made in the editor gets
  bool unsetAllowed;  // -1 may be entered: the field stays unset (no load default)
};

// A cell field set by a pass-1 parameter line ("s 1.0"). `isUnset` is the
// test of the fill-where-unset walk; `store` writes a value read from the
// file (integers arrive as doubles, which hold every 32-bit value exactly).
struct CellFieldRow {
  char key;
  bool isInteger;
  bool (*isUnset)(const Cell&);
  void (*store)(Cell&, double);
  void (*applyDefault)(Cell&, double editionPlasticity);  // null: no default
  double (*dumped)(const Cell&);                          // the value the dump writes
  DumpFormat dumpFormat;
  // The Python module's column of the dumped value, and what it is.
  std::string_view column;
  std::string_view meaning;
  FieldEditing editing;
};

// A connection field set by a pass-2 parameter line. File-wide fields ("w",
// "d") fill every connection so far whatever the mode; the others set the
// current cell's newest connection, or fill in defaults mode.
struct ConnectionFieldRow {
  char key;
  bool isInteger;
  bool fileWide;
  bool (*isUnset)(const Connection&);
  void (*store)(Connection&, double);
  void (*applyDefault)(Connection&);  // null: no default
  double (*dumped)(const Connection&);
  DumpFormat dumpFormat;
  bool dumpedOnOwnLine;  // false: part of the "c" line
  // The Python module's column of the dumped value.
  std::string_view column;
  FieldEditing editing;
};

// In the order the dump writes them.
extern const std::array<CellFieldRow, 6> kCellFields;
extern const std::array<ConnectionFieldRow, 6> kConnectionFields;

// The row of a key letter, or nullptr when the key sets no such field.
const CellFieldRow* cellFieldOfKey(char key);
const ConnectionFieldRow* connectionFieldOfKey(char key);

// Position of a row in its table, for per-field bookkeeping.
std::size_t fieldIndex(const CellFieldRow& field);
std::size_t fieldIndex(const ConnectionFieldRow& field);

// The defaults that loading applies once after both passes.
void applyCellDefaults(Cell& cell, double editionPlasticity);
void applyConnectionDefaults(Connection& connection);

// A parameter field as the editor sees it: its key, whose it is, and the
// editing facts of its row.
struct EditableField {
  char key;
  bool ofConnection;  // a connection field, else a cell field
  std::string_view label;
  std::string_view unit;
  std::string_view tooltip;
  double minimum;
  double maximum;
  double newValue;
  bool unsetAllowed;
};

// Cell fields in the order of kCellFields, then connection fields in the
// order of kConnectionFields. A new cell's plasticity is the edition's
// default plasticity rather than the row's newValue.
extern const std::array<EditableField, kCellFields.size() + kConnectionFields.size()>
    kEditableFields;

// The row of a cell field's or a connection field's key letter.
const EditableField& editableCellField(char key);
const EditableField& editableConnectionField(char key);

}  // namespace zellnetz
