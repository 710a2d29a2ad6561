// Plain records of one cell and one connection, as the net format describes them.
#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

// Values that a net description leaves unset are -1 (integers) and -1.0
// (reals). Every test for them is an exact comparison.
inline constexpr std::int32_t kUnsetInt = -1;
inline constexpr double kUnsetReal = -1.0;

// Index of a cell in list order; kNoCell where a connection names a cell
// that does not exist, and where a lookup finds none.
inline constexpr std::int32_t kNoCell = -1;

// One cell of the net. What an arrival reads and writes (potential,
// threshold, plasticity, its rest value and step, the refractory count) lies
// in the first 64 bytes, and cells start on a 64-byte boundary, so that an
// arrival at a cell touches one cache line. Fields that the steps change:
// potential, refractoryCount, plasticity; the file sets the others.
struct alignas(64) Cell {
  double potential = 0.0;
  double threshold = kUnsetReal;
  double plasticity = kUnsetReal;
  double plasticityBase = kUnsetReal;
  double plasticityStep = kUnsetReal;
  std::int32_t refractoryCount = 0;
  std::int32_t refractoryPeriod = kUnsetInt;
  double decay = kUnsetReal;
  double plasticityRate = kUnsetReal;

  std::string name;  // at most Edition::nameLength bytes
  std::int32_t row = kUnsetInt;
  std::int32_t col = kUnsetInt;
};

// What a connection's learning and per-step weight change read besides its
// weight and arrival step: the fields "i", "m", "l" and "x". Nets set these
// for the whole file or for many connections alike, so a net keeps each
// distinct rule once (LearningRuleTable) and every connection names its
// rule by index. A new learning field goes here, into the field table
// (net_format.cpp) and into LearningRuleTable's bits.
struct LearningRule {
  double weightFactor = kUnsetReal;    // "i"
  double maxWeight = kUnsetReal;       // "m"
  double learnIncrement = kUnsetReal;  // "l"
  std::int32_t window = kUnsetInt;     // "x"
};

// One outgoing connection as a value: what building a net takes and what
// reading one connection of a net gives. Inside the net the connections are
// kept as columns (see Net).
struct Connection {
  std::int32_t target = kNoCell;  // list index of the receiving cell
  double weight = kUnsetReal;
  std::int32_t delay = kUnsetInt;
  std::int32_t transit = 0;  // countdown of a spike under way; 0 = none
  double initialWeight = kUnsetReal;
  LearningRule rule;
  std::int32_t lastArrival = -1;
  bool recent = false;
};

}  // namespace zellnetz
