// The simulation's random generator, a 32-bit linear congruential one.
#pragma once

#include <cstdint>

namespace zellnetz {

// The simulation's one source of chance: a linear congruential generator
// with a 32-bit state.
class Random {
 public:
  // The generator's step: seed × kMultiplier + kIncrement, modulo 2^32.
  static constexpr std::uint32_t kMultiplier = 134775813u;
  static constexpr std::uint32_t kIncrement = 1u;

  explicit Random(std::uint32_t seed = 0) : seed_(seed) {}

  std::uint32_t seed() const { return seed_; }
  void setSeed(std::uint32_t seed) { seed_ = seed; }

  // The next integer in 0 … n - 1: the upper 32 bits of seed × n.
  std::uint32_t below(std::uint32_t n) {
    seed_ = seed_ * kMultiplier + kIncrement;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
  }

  // ((h × 60 + m) × 60 + s) × 1000 + ms of the current UTC time of day.
  static std::uint32_t clockSeed();

 private:
  std::uint32_t seed_;
};

}  // namespace zellnetz
