// The neuron parameters of a cell and the approximations counted for it.
#include "export/cell_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace zellnetz {
namespace {

// Each factor goes to a time constant and back through exp(-1/tau), the factor by which a
// potential shrinks over one time unit. For 0.5 that asks for tau near 1.4427, which is -1/ln 0.5.
// The two ends need a tau of their own, since ln 0 is infinite and -1/ln 1 divides by zero.
TEST(MembraneTime, GivesTheDecayFactorBack) {
  // Exactly where a time constant for it exists; 0 and 1 always.
  for (double decay : {0.5, 0.9, 0.99, 0.999999, 0.7071067811865476, 0.0, 1.0}) {
    const double tau = membraneTimeForDecay(decay);
    EXPECT_EQ(std::exp(-1.0 / tau), decay) << "decay " << decay << " tau " << tau;
  }
  // Elsewhere the factor misses by rounding only.
  for (double decay : {0.1, 0.3, 1e-300}) {
    const double tau = membraneTimeForDecay(decay);
    // Dividing by the factor makes the tolerance relative. With an absolute one of 1e-13, the
    // factor 1e-300 would pass even if the result were 0.
    EXPECT_NEAR(std::exp(-1.0 / tau) / decay, 1.0, 1e-13) << decay;
  }
}

struct CellCase {
  const char* what;
  double threshold;
  std::int32_t refractoryPeriod;
  double decay;
  // The values stand in the order threshold, membrane time, refractory time, constant current.
  NeuronParameters expected;  // membraneTime checked separately where 0 is given
  // One kind at most: a cell with several odd values is counted once, so the last case, with all
  // three at -1, expects the threshold alone.
  std::optional<Approximation> counted;
};

TEST(MapCell, ParametersAndApproximations) {
  // The run length matters only to a refractory period below 0: it becomes 40 + 1 = 41, longer
  // than the whole run, so the cell cannot recover within it.
  constexpr std::int64_t kRunSteps = 40;
  const CellCase cases[] = {
      {"plain cell", 2.5, 3, 0.5, {2.5, 0, 3.0, 0.0}, std::nullopt},
      {"no refractory period", 1.0, 0, 0.9, {1.0, 0, 0.0, 0.0}, std::nullopt},
      {"decay 0 forgets at once", 1.0, 1, 0.0, {1.0, 0, 1.0, 0.0}, std::nullopt},
      {"decay 1 keeps the potential", 1.0, 1, 1.0, {1.0, 0, 1.0, 0.0}, std::nullopt},
      {"unset decay flips the sign", 1.0, 1, -1.0, {1.0, 0, 1.0, 0.0}, Approximation::Decay},
      {"growing potential", 1.0, 1, 1.5, {1.0, 0, 1.0, 0.0}, Approximation::Decay},
      {"unset refractory period",
       1.0,
       -1,
       0.5,
       {1.0, 0, 41.0, 0.0},
       Approximation::RefractoryPeriod},
      {"threshold 0 fires in every step",
       0.0,
       2,
       0.5,
       {1.0, 1e-3, 0.0, 1e4},
       Approximation::Threshold},
      {"unset threshold", -1.0, -1, -1.0, {1.0, 1e-3, 0.0, 1e4}, Approximation::Threshold},
  };
  for (const CellCase& c : cases) {
    ExportCell cell;
    cell.threshold = c.threshold;
    cell.refractoryPeriod = c.refractoryPeriod;
    cell.decay = c.decay;
    ApproximationCounts counts;
    const NeuronParameters neuron = mapCell(cell, kRunSteps, counts);
    EXPECT_EQ(neuron.threshold, c.expected.threshold) << c.what;
    EXPECT_EQ(neuron.refractoryTime, c.expected.refractoryTime) << c.what;
    EXPECT_EQ(neuron.current, c.expected.current) << c.what;
    EXPECT_EQ(neuron.potentialFloor(), -neuron.threshold) << c.what;
    if (c.expected.membraneTime != 0) {
      EXPECT_EQ(neuron.membraneTime, c.expected.membraneTime) << c.what;
    } else {
      // Bounds the factor as the mapping must: -1.0 is compared as 0 and 1.5 as 1.
      const double clamped = std::fmin(std::fmax(c.decay, 0.0), 1.0);
      EXPECT_EQ(std::exp(-1.0 / neuron.membraneTime), clamped) << c.what;
    }
    for (std::size_t k = 0; k < kApproximationKinds; ++k) {
      const auto kind = static_cast<Approximation>(k);
      // An empty optional equals no kind, so a case without an approximation demands 0 for every
      // kind.
      EXPECT_EQ(counts.count(kind), c.counted == kind ? 1 : 0) << c.what << " kind " << k;
    }
  }
}

TEST(StimulusWeight, LiftsFromTheFloorAboveThreshold) {
  // The floor is -3, so the weight must be 16 to end at 13, ten above the threshold, from the
  // lowest potential the cell can have.
  const NeuronParameters neuron{3.0, 1.0, 0.0, 0.0};
  EXPECT_EQ(neuron.potentialFloor() + stimulusWeight(neuron), 13.0);
  // Twice 1e308 is beyond the largest double, so the plain sum of floor distance and threshold
  // would be infinite here.
  const NeuronParameters huge{1e308, 1.0, 0.0, 0.0};
  EXPECT_TRUE(std::isfinite(stimulusWeight(huge)));
}

}  // namespace
}  // namespace zellnetz
