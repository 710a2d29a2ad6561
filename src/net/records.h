#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

// Values that a net description leaves unset are -1 (integers) and -1.0
// (reals). Every test for them is an exact comparison.
inline constexpr std::int32_t kUnsetInt = -1;
inline constexpr double kUnsetReal = -1.0;

// Index of a cell in Net::cells(); kNoCell where a connection names a cell
// that does not exist.
inline constexpr std::int32_t kNoCell = -1;

// One cell of the net. Field order and meaning follow the net format.
struct Cell {
  std::string name;  // at most Edition::nameLength bytes
  std::int32_t row = kUnsetInt;
  std::int32_t col = kUnsetInt;
  double threshold = kUnsetReal;
  std::int32_t refractoryPeriod = kUnsetInt;
  double decay = kUnsetReal;
  std::int32_t refractoryCount = 0;
  double potential = 0.0;
  std::int32_t drawnLevel = 0;
  double plasticity = kUnsetReal;
  double plasticityBase = kUnsetReal;
  double plasticityRate = kUnsetReal;
  double plasticityStep = kUnsetReal;
};

// One outgoing connection; it belongs to the cell whose output list holds it.
struct Connection {
  std::int32_t target = kNoCell;  // index into Net::cells()
  double weight = kUnsetReal;
  std::int32_t delay = kUnsetInt;
  std::int32_t transit = 0;  // countdown of a spike under way; 0 = none
  double initialWeight = kUnsetReal;
  double weightFactor = kUnsetReal;
  double maxWeight = kUnsetReal;
  double learnIncrement = kUnsetReal;
  std::int32_t drawnLevel = 0;
  std::int32_t lastArrival = -1;
  std::int32_t window = kUnsetInt;
  bool recent = false;
};

}  // namespace zellnetz
