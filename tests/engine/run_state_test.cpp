// Everything a run needs between steps lives in the net (the spikes under
// way among it), the schedule derived from its file values, and the random
// generator. These tests check that a net copied in the middle of a run goes
// on exactly like the original, and that skipping draws leaves the generator
// where single draws would.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "base/edition.h"
#include "engine/cell_update.h"
#include "engine/random.h"
#include "engine/random_skip.h"
#include "engine/spike_transport.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "reference/random_net.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

TEST(SkipDraws, LeavesTheSeedWhereSingleDrawsWould) {
  for (const std::uint32_t seed : {0u, 1u, 0x9e3779b9u, 0xffffffffu}) {
    for (const std::uint64_t count : {0u, 1u, 2u, 3u, 64u, 1000u, 65537u}) {
      Random single(seed);
      for (std::uint64_t i = 0; i < count; ++i) single.below(100);
      EXPECT_EQ(skipDraws(seed, count), single.seed()) << "seed " << seed << ", " << count;
    }
  }
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The first field in which two nets differ, or "".
std::string firstDifference(const Net& a, const Net& b) {
  if (a.cellCount() != b.cellCount() || a.connectionCount() != b.connectionCount()) return "size";
  for (std::size_t i = 0; i < a.cellCount(); ++i) {
    const Cell& x = a.cells()[i];
    const Cell& y = b.cells()[i];
    if (!sameBits(x.potential, y.potential) || !sameBits(x.plasticity, y.plasticity) ||
        x.refractoryCount != y.refractoryCount) {
      return "cell " + std::to_string(i);
    }
  }
  for (std::size_t k = 0; k < a.connectionCount(); ++k) {
    const Connection x = a.connectionList()[k];
    const Connection y = b.connectionList()[k];
    if (!sameBits(x.weight, y.weight) || x.transit != y.transit || x.lastArrival != y.lastArrival ||
        x.recent != y.recent || x.target != y.target) {
      return "connection " + std::to_string(k);
    }
  }
  return "";
}

struct SteppedNet {
  Net net;
  Random random;
};

void step(SteppedNet& run, std::int32_t t, std::int32_t transport) {
  StepReport report;
  updateCells(run.net, StepSchedule(run.net), t, report);
  // A stimulus by hand, as the input file gives one.
  Cell& cell = run.net.cells()[static_cast<std::size_t>(t) % run.net.cellCount()];
  if (t % 3 == 0) cell.potential = cell.threshold + 10.0;
  deliverSpikes(run.net, {t, transport, true}, run.random);
}

TEST(RunState, ANetCopiedBetweenStepsRunsOnLikeTheOriginal) {
  for (int index = 0; index < 40; ++index) {
    reference::RandomNetMaker maker(0xc0de0000u + static_cast<std::uint32_t>(index));
    const reference::RandomNetSettings settings{&Edition::full(), index % 3 != 0, 0, 120};
    const std::uint32_t seed = maker.seed();
    const std::int32_t transport = index % 2 == 0 ? 100 : 50;

    SteppedNet original{maker.makeNet(settings), Random(seed)};
    for (std::int32_t t = 0; t < 60; ++t) step(original, t, transport);
    SteppedNet copy{original.net, original.random};
    EXPECT_EQ(firstDifference(original.net, copy.net), "") << "net " << index << ", copied";
    for (std::int32_t t = 60; t < 120; ++t) {
      step(original, t, transport);
      step(copy, t, transport);
    }
    EXPECT_EQ(firstDifference(original.net, copy.net), "") << "net " << index;
    EXPECT_EQ(original.random.seed(), copy.random.seed()) << "net " << index;
  }
}

}  // namespace
}  // namespace zellnetz
