// Exact integer helpers for the figures of the canvas.
#pragma once

#include <cmath>
#include <cstdint>

namespace zellnetz {

// Exact integer helpers for the figures of the canvas and the level fills.

__extension__ typedef unsigned __int128 UInt128;

// The largest s with s * s <= n.
inline std::uint64_t integerSquareRoot(std::uint64_t n) {
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  // The floating-point guess is off by at most a few units for large n.
  while (s > 0 && UInt128{s} * s > n) --s;
  while (UInt128{s + 1} * (s + 1) <= n) ++s;
  return s;
}

// value / 2 rounded toward minus infinity, and toward plus infinity.
inline std::int64_t floorHalf(std::int64_t value) {
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}
inline std::int64_t ceilHalf(std::int64_t value) { return -floorHalf(-value); }

}  // namespace zellnetz
