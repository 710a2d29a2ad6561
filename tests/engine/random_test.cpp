// The random generator's sequence and the skipping of draws.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace zellnetz {
namespace {

TEST(Random, SequenceFromSeedZero) {
  Random random;
  std::vector<std::uint32_t> seeds;
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 6; ++i) {
    // The draw comes first, so the seed read afterwards is the one this result was computed from:
    // in the second round 134775814 × 100 / 2^32 is 3.14, which gives 3.
    draws.push_back(random.below(100));
    seeds.push_back(random.seed());
  }
  EXPECT_EQ(seeds, (std::vector<std::uint32_t>{1u, 134775814u, 3698175007u, 870078620u, 1172187917u,
                                               2884733762u}));
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{0, 3, 86, 20, 27, 67}));
}

TEST(Random, ResultIsTheUpperHalfOfSeedTimesN) {
  struct Case {
    std::uint32_t seedBefore;
    std::uint32_t n;
    std::uint32_t result;
  };
  // The seed after the step is seedBefore × 134775813 + 1 modulo 2^32.
  const Case cases[] = {
      {134775814u, 7, 6},      // seed 3698175007
      {2u, 100, 6},            // seed 269551627
      {0xFFFFFFFFu, 100, 96},  // seed 4160191484: the product needs 64 bits
      {2u, 1, 0},              //
      {0u, 0, 0},              //
      {0x12345678u, 0xFFFFFFFFu, 3411775576u},
  };
  // One draw from a fresh generator per case: from 0xFFFFFFFF the step gives 4160191484, and
  // 4160191484 × 100 / 2^32 is 96.86, so the result is 96.
  for (const Case& c : cases) {
    Random random(c.seedBefore);
    EXPECT_EQ(random.below(c.n), c.result) << "seed " << c.seedBefore << ", n " << c.n;
  }
}

TEST(Random, ClockSeedIsTheMillisecondOfTheDayInUtc) {
  using namespace std::chrono;
  // system_clock counts from a midnight in UTC and leaves out leap seconds, so the remainder is
  // the time of day.
  auto msOfDay = [] {
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 86'400'000;
  };
  // The two readings bracket the call. All three may fall in the same millisecond, so the bounds
  // below admit equality.
  const auto before = msOfDay();
  const std::uint32_t seed = Random::clockSeed();
  const auto after = msOfDay();
  EXPECT_LT(seed, 86'400'000u);
  if (before <= after) {  // midnight did not pass during the call
    EXPECT_GE(static_cast<long long>(seed), before);
    EXPECT_LE(static_cast<long long>(seed), after);
  }
}

}  // namespace
}  // namespace zellnetz
