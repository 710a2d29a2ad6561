// One record of an input file as a value: a name and the step that applies it.
#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

// A cell's name (or the stop marker "***") and the step whose input phase
// applies it.
struct InputRecord {
  std::string name;
  std::int32_t step = 0;

  friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

}  // namespace zellnetz
