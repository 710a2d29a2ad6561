// What one step's cell walk did, for the display pass and the recordings.
#pragma once

#include <cstdint>
#include <vector>

namespace zellnetz {

// The cells first … end - 1 in list order.
struct CellRange {
  std::uint32_t first;
  std::uint32_t end;
};

// Cells by list index, in walk order.
struct StepReport {
  std::vector<std::uint32_t> fired;            // fired in this step's walk
  std::vector<std::uint32_t> refractoryEnded;  // refractory count reached 0

  void clear() {
    fired.clear();
    refractoryEnded.clear();
  }
};

}  // namespace zellnetz
