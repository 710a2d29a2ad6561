// A plain, slow loader of net description files to check the real one against.
//
// It keeps cells and connections as records in file order, reads the whole
// file into memory, looks nothing up ahead, searches names by walking the
// cells, and converts every well-formed number with the C library rather
// than the tokenizer's short-number path (malformed words, which the
// tokenizer's tests cover, are left to the tokenizer).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "base/tokenizer.h"
#include "base/wrapping.h"
#include "net/net.h"
#include "net/net_format.h"

namespace zellnetz::testing {

struct ReferenceLoad {
  Net net;
  std::vector<std::uint64_t> missingCellLines;
};

class ReferenceLoader {
 public:
  ReferenceLoader(const Options& options, const Edition& edition)
      : options_(options), edition_(edition) {}

  ReferenceLoad load() {
    std::ifstream file(options_.netFile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const std::vector<std::string> lines = splitLines(text);
    // Pass 2 goes on with the current cell and the fill mark of pass 1.
    readPass(lines, &ReferenceLoader::cellLine);
    readPass(lines, &ReferenceLoader::connectionLine);
    return {build(), missingCellLines_};
  }

  // Lines end at CR, CR LF or LF; Ctrl-Z ends the file.
  static std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == 26) break;
      if (c == '\r' || c == '\n') {
        lines.push_back(line);
        line.clear();
        open = false;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        continue;
      }
      line += c;
      open = true;
    }
    if (open) lines.push_back(line);
    return lines;
  }

  static double real(std::string_view& rest) {
    static const std::regex valid(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    std::string_view ahead = rest;
    const std::string word(nextWord(ahead));
    if (word.empty() || !std::regex_match(word, valid)) return readReal(rest, ignored());
    rest = ahead;
    const double value = std::strtod(word.c_str(), nullptr);
    return value;
  }

  static std::int32_t integer(std::string_view& rest) {
    static const std::regex valid(R"([+-]?[0-9]{1,9})");
    std::string_view ahead = rest;
    const std::string word(nextWord(ahead));
    if (word.empty() || !std::regex_match(word, valid)) return readInt(rest, ignored());
    rest = ahead;
    return static_cast<std::int32_t>(std::strtol(word.c_str(), nullptr, 10));
  }

 private:
  static bool& ignored() {
    static bool flag = false;
    return flag;
  }

  static double value(std::string_view& rest, bool isInteger) {
    return isInteger ? static_cast<double>(integer(rest)) : real(rest);
  }

  std::int32_t find(std::string_view name) const {
    name = name.substr(0, 10);
    for (std::size_t i = cells_.size(); i-- > 0;) {
      if (cells_[i].name == name) return static_cast<std::int32_t>(i);
    }
    return kNoCell;
  }

  void select(std::int32_t cell) {
    current_ = cell;
    hasCurrentConnection_ = false;
  }

  // Every line of a pass that is not empty: "f" lines set the fill mark, a
  // "z" line ends it, and `effect` gets the line's key, the words after its
  // first and its line number.
  void readPass(const std::vector<std::string>& lines,
                void (ReferenceLoader::*effect)(char, std::string_view, std::uint64_t)) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.empty()) continue;
      std::string_view rest = line;
      nextWord(rest);
      const char key = line[0];
      if (key == 'f') {
        defaults_ = true;
        continue;
      }
      if (key == 'z') defaults_ = false;
      (this->*effect)(key, rest, i + 1);
    }
  }

  void cellLine(char key, std::string_view rest, std::uint64_t /*number*/) {
    if (key == 'z') {
      Cell cell;
      cell.name =
          std::string(nextWord(rest).substr(0, static_cast<std::size_t>(edition_.nameLength)));
      const std::int32_t row = integer(rest);
      const std::int32_t col = integer(rest);
      cell.row = row == kUnsetInt ? row : wrappingAdd(row, options_.rowOffset);
      cell.col = col == kUnsetInt ? col : wrappingAdd(col, options_.colOffset);
      cells_.push_back(cell);
      lists_.emplace_back();
      select(static_cast<std::int32_t>(cells_.size()) - 1);
    } else if (const CellFieldRow* field = cellFieldOfKey(key)) {
      const double v = value(rest, field->isInteger);
      if (!defaults_) {
        if (current_ != kNoCell) field->store(cells_[static_cast<std::size_t>(current_)], v);
      } else if (v != kUnsetReal) {
        for (Cell& cell : cells_) {
          if (field->isUnset(cell)) field->store(cell, v);
        }
      }
    }
  }

  void fill(const ConnectionFieldRow& field, double v) {
    if (v != kUnsetReal) {
      for (Connection& connection : connections_) {
        if (field.isUnset(connection)) field.store(connection, v);
      }
    }
    select(kNoCell);
  }

  void connectionLine(char key, std::string_view rest, std::uint64_t number) {
    if (key == 'z') {
      select(find(nextWord(rest)));
    } else if (key == 'c') {
      if (defaults_ || current_ == kNoCell) return;
      Connection connection;
      connection.target = find(nextWord(rest));
      connection.weight = connection.initialWeight = real(rest);
      connection.delay = integer(rest);
      if (connection.target == kNoCell) missingCellLines_.push_back(number);
      std::vector<std::size_t>& list = lists_[static_cast<std::size_t>(current_)];
      if (!hasCurrentConnection_) list.clear();
      list.push_back(connections_.size());
      connections_.push_back(connection);
      hasCurrentConnection_ = true;
    } else if (const ConnectionFieldRow* field = connectionFieldOfKey(key)) {
      const double v = value(rest, field->isInteger);
      if (field->fileWide || defaults_) {
        fill(*field, v);
      } else if (current_ != kNoCell && !lists_[static_cast<std::size_t>(current_)].empty()) {
        field->store(connections_[lists_[static_cast<std::size_t>(current_)].back()], v);
      }
    }
  }

  Net build() {
    const auto lastCell = static_cast<std::int32_t>(cells_.size()) - 1;
    std::vector<Cell> cells;
    std::vector<std::vector<Connection>> outputs;
    for (std::size_t i = cells_.size(); i-- > 0;) {
      Cell cell = cells_[i];
      applyCellDefaults(cell, edition_.defaultPlasticity);
      cells.push_back(cell);
      std::vector<Connection>& list = outputs.emplace_back();
      for (std::size_t j = lists_[i].size(); j-- > 0;) {
        Connection connection = connections_[lists_[i][j]];
        if (connection.target != kNoCell) connection.target = lastCell - connection.target;
        applyConnectionDefaults(connection);
        list.push_back(connection);
      }
    }
    return Net(std::move(cells), outputs);
  }

  const Options& options_;
  const Edition& edition_;
  std::vector<Cell> cells_;                      // file order
  std::vector<std::vector<std::size_t>> lists_;  // per cell: its connections, line order
  std::vector<Connection> connections_;          // line order, targets as file indices
  std::vector<std::uint64_t> missingCellLines_;
  std::int32_t current_ = kNoCell;
  bool hasCurrentConnection_ = false;
  bool defaults_ = false;
};

}  // namespace zellnetz::testing
