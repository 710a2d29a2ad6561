// The exporter's own plain copy of what it needs from a cell and a connection.
#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

// A cell's parameters as loaded (unset values are -1 or -1.0).
struct ExportCell {
  std::string name;
  std::int32_t row = -1;
  std::int32_t col = -1;
  double threshold = -1.0;
  std::int32_t refractoryPeriod = -1;
  double decay = -1.0;
  double plasticity = -1.0;
  double plasticityBase = -1.0;
  double plasticityRate = -1.0;
  double plasticityStep = -1.0;
};

// One connection; source and target are cell indices in list order, target
// -1 where the connection names a cell that does not exist.
struct ExportConnection {
  std::int32_t source = 0;
  std::int32_t target = -1;
  double weight = -1.0;
  std::int32_t delay = -1;
  double weightFactor = 1.0;
  double maxWeight = -1.0;
  double learnIncrement = -1.0;
};

}  // namespace zellnetz
