// What the Python module keeps of the steps it ran: every firing, and the potentials when asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// The firings since the net was loaded, in the order the spike recording
// writes them (step by step, each step in walk order), and, while turned
// on, every cell's potential after each step (one row of cellCount values
// per step: 8 bytes per cell and step).
class StepHistory {
 public:
  // After a completed step numbered `step`: its firings (list indices in
  // walk order) and, when kept, the potentials.
  void recordStep(const Net& net, std::int32_t step, std::span<const std::uint32_t> fired);

  // A net was loaded anew: what was kept belongs to the old one.
  void clear();

  // Turning the potentials on starts with no rows; turning them off keeps
  // the rows for reading.
  void keepPotentials(bool keep);

  std::span<const std::int32_t> spikeSteps() const { return spikeSteps_; }
  std::span<const std::int32_t> spikeCells() const { return spikeCells_; }

  // Rows of potentials, row-major, `potentialColumns()` values per row.
  std::span<const double> potentials() const { return potentials_; }
  std::span<const std::int32_t> potentialSteps() const { return potentialSteps_; }
  std::size_t potentialColumns() const { return potentialColumns_; }

 private:
  std::vector<std::int32_t> spikeSteps_;
  std::vector<std::int32_t> spikeCells_;
  bool keepPotentials_ = false;
  std::vector<double> potentials_;
  std::vector<std::int32_t> potentialSteps_;
  std::size_t potentialColumns_ = 0;
};

}  // namespace zellnetz
