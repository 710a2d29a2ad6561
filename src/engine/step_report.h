// What one step's cell walk did, for the display pass and the recordings.
#pragma once

#include <cstdint>
#include <vector>

namespace zellnetz {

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
