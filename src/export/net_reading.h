// The one place where the exporter reads the program's net: cells and
// connections become the exporter's plain records, and a names-only copy
// lets the input reader name the stimulated cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "export/export_net.h"
#include "net/net.h"

namespace zellnetz {

// Every cell's parameters, in list order (index = cell index).
std::vector<ExportCell> readCells(const Net& net);

// Hands out the connections cell by cell in list order, a buffer at a time,
// so that no second copy of all connections is ever held.
class ConnectionStream {
 public:
  explicit ConnectionStream(const Net& net) : net_(net) {}
  // Fills the front of `buffer`; returns how many were written, 0 at the end.
  std::size_t next(std::span<ExportConnection> buffer);

 private:
  const Net& net_;
  std::size_t cell_ = 0;
  std::size_t offset_ = 0;  // connections of cell_ already handed out
};

// A net with the same names in the same order and nothing else, for the
// input reader: a stimulus raises a probe cell's potential, which tells
// which cell the record named (the first of that name, as in a run).
class StimulusProbe {
 public:
  explicit StimulusProbe(const Net& net);
  Net& net() { return probe_; }
  // Appends the cells stimulated since the last call and clears the marks.
  void takeStimulated(std::vector<std::int32_t>& cells);

 private:
  Net probe_;
};

}  // namespace zellnetz
