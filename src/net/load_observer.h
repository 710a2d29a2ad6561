// Where loading took each thing of a net from: the hook for checks that read what loading did.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zellnetz {

// Told by loadNet what it does with the description file, in file order.
// Loading without one costs nothing; line numbers count from 1 as the
// reader ends lines, empty lines included.
class LoadObserver {
 public:
  virtual ~LoadObserver() = default;

  // Pass 1: every line that is not empty, before loading acts on it.
  // `hasKey`: its first byte is a key that a pass reads; any other line is
  // skipped whole by both passes.
  virtual void lineRead(std::uint64_t /*line*/, std::string_view /*text*/, bool /*hasKey*/) {}
  // Pass 2: a connection line ("c") that made no connection (in the defaults
  // mode, or before the first cell); loading read none of its words.
  virtual void connectionLineDropped(std::uint64_t /*line*/, std::string_view /*text*/) {}
  // Pass 1: a cell line made the next cell, in file order (the net holds
  // the cells in list order, newest first).
  virtual void cellMade(std::uint64_t /*line*/) {}
  // Pass 2: a connection line made the next connection, in line order; the
  // target name as written, and the weight and delay as its line gave them.
  struct MadeConnection {
    std::uint64_t line;
    std::string_view text;  // the whole line
    std::string_view target;
    double weight;
    std::int32_t delay;
    bool numbersMalformed;  // the weight or the delay was not a valid number
  };
  virtual void connectionMade(const MadeConnection& /*connection*/) {}
  // After both passes: for each connection of the net in list order, its
  // number in line order (0 for the first connection line that made one).
  // Numbers that do not appear belong to connections dropped because a later
  // block of connection lines of the same cell replaced their list.
  virtual void connectionsPlaced(const std::vector<std::uint32_t>& /*lineOrder*/) {}
  // Whether connectionsPlaced is wanted, asked after both passes: its list
  // costs a walk over every connection.
  virtual bool wantsPlacement() const { return true; }
};

}  // namespace zellnetz
