// Jumping the random generator over many draws at once.
#pragma once

#include <cstdint>

#include "engine/random.h"

namespace zellnetz {

// The seed that `count` draws of Random::below leave behind, reached in
// O(log count) steps: the generator's affine map x -> a·x + c is applied in
// powers of two. Used where every draw of a step would be thrown away.
constexpr std::uint32_t skipDraws(std::uint32_t seed, std::uint64_t count) {
  std::uint32_t a = Random::kMultiplier;
  std::uint32_t c = Random::kIncrement;
  while (count != 0) {
    if ((count & 1u) != 0) seed = a * seed + c;
    // The map applied twice: a·(a·x + c) + c.
    c = a * c + c;
    a = a * a;
    count >>= 1;
  }
  return seed;
}

}  // namespace zellnetz
