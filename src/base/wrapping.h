// 32-bit counters that wrap instead of overflowing, as the program's counters do.
#pragma once

#include <cstdint>

namespace zellnetz {

// a + b and a - b as a 32-bit register computes them: wrapping, never
// undefined. Step counters, positions and countdowns all follow this rule.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace zellnetz
