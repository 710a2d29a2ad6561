// The multipliers that the net's own hash tables mix their keys with.
#pragma once

#include <cstdint>

namespace zellnetz {

// 2^64 divided by the golden ratio, odd: multiplying by it spreads every key
// bit into the top bits (Fibonacci hashing).
inline constexpr std::uint64_t kGoldenRatioMultiplier = 0x9E3779B97F4A7C15ull;
// The first multiplier of SplitMix64's finalizer, for a second mixing round.
inline constexpr std::uint64_t kSplitMixMultiplier = 0xBF58476D1CE4E5B9ull;

}  // namespace zellnetz
