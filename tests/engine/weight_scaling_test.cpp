// The weight scaling must give, for every weight it was given, the one
// product w × factor, bit for bit, however the factors fall into stretches,
// and leave every other weight alone.

#include "engine/weight_scaling.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zellnetz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// factors[k] is the factor of connection k, or nothing where the connection
// is not scaled.
struct Case {
  std::string name;
  std::vector<std::optional<double>> factors;
};

std::vector<std::optional<double>> repeat(std::optional<double> factor, int count) {
  return std::vector<std::optional<double>>(static_cast<std::size_t>(count), factor);
}

std::vector<std::optional<double>> join(
    std::initializer_list<std::vector<std::optional<double>>> parts) {
  std::vector<std::optional<double>> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<double> startWeights(std::size_t count) {
  std::vector<double> weights;
  for (std::size_t k = 0; k < count; ++k) {
    // Signs, magnitudes and a negative zero, so that sign errors show.
    weights.push_back(k % 7 == 3 ? -0.0 : (k % 2 == 0 ? 1.0 : -1.0) * (0.3 + 0.017 * double(k)));
  }
  return weights;
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(WeightScaling, EachWeightIsMultipliedOnceByItsOwnFactor) {
  const std::vector<Case> cases = {
      {"one factor for all", repeat(0.999, 40)},
      {"one factor, then another", join({repeat(0.9, 20), repeat(1.1, 20)})},
      {"short runs of one factor turn into a list",
       join({repeat(0.9, 3), repeat(1.1, 2), repeat(0.9, 30)})},
      {"a long run after a short one", join({repeat(0.5, 2), repeat(0.25, 1), repeat(0.5, 12)})},
      {"gaps split the stretches",
       join({repeat(0.9, 10), repeat(std::nullopt, 3), repeat(0.9, 10), repeat(std::nullopt, 1),
             repeat(2.0, 1), repeat(std::nullopt, 1), repeat(3.0, 9)})},
      {"zero and negative zero are different factors",
       join({repeat(0.0, 9), repeat(-0.0, 9), repeat(0.0, 1), repeat(-0.0, 1)})},
      {"not-a-number factors", join({repeat(kNaN, 10), repeat(0.7, 10), repeat(kNaN, 2)})},
      {"every factor its own", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1, 1.2, -0.5}},
      {"nothing scaled but the last", join({repeat(std::nullopt, 12), repeat(1.5, 1)})},
  };
  for (const Case& c : cases) {
    WeightScaling scaling;
    for (std::size_t k = 0; k < c.factors.size(); ++k) {
      if (c.factors[k]) scaling.add(static_cast<std::uint32_t>(k), *c.factors[k]);
    }
    std::vector<double> weights = startWeights(c.factors.size());
    std::vector<double> expected = weights;
    // Twice: applying must not change what is applied next time.
    for (int round = 0; round < 2; ++round) {
      scaling.apply(weights);
      for (std::size_t k = 0; k < expected.size(); ++k) {
        if (c.factors[k]) expected[k] = expected[k] * *c.factors[k];
      }
      for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(bits(weights[k]), bits(expected[k]))
            << c.name << ", connection " << k << ", round " << round;
      }
    }
  }
}

TEST(WeightScaling, NothingAddedChangesNothing) {
  WeightScaling scaling;
  EXPECT_TRUE(scaling.empty());
  std::vector<double> weights = startWeights(5);
  const std::vector<double> before = weights;
  scaling.apply(weights);
  for (std::size_t k = 0; k < weights.size(); ++k) EXPECT_EQ(bits(weights[k]), bits(before[k]));
}

}  // namespace
}  // namespace zellnetz
