// The engine keeps the countdowns of spikes under way beside the net and
// skips draws whose outcome cannot matter. These tests check that the net
// reads the same whether or not anyone looked at it between steps, that
// the engine starts over correctly after outside access, and that skipping
// draws leaves the generator where single draws would.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cell_update.h"
#include "engine/random.h"
#include "engine/random_skip.h"
#include "engine/spike_transport.h"
#include "net/edition.h"
#include "net/options.h"
#include "reference/random_net.h"
#include "support/test_support.h"
#include "views/canvas.h"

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
        x.refractoryCount != y.refractoryCount || x.drawnLevel != y.drawnLevel) {
      return "cell " + std::to_string(i);
    }
  }
  for (std::size_t k = 0; k < a.connectionCount(); ++k) {
    const Connection& x = a.connections()[k];
    const Connection& y = b.connections()[k];
    if (!sameBits(x.weight, y.weight) || x.transit != y.transit || x.lastArrival != y.lastArrival ||
        x.recent != y.recent || x.target != y.target) {
      return "connection " + std::to_string(k);
    }
  }
  return "";
}

// How the run treats the net between steps.
enum class Between { ReadEveryStep, NeverRead, ChangedEveryThirdStep };

struct SteppedNet {
  Net net;
  Random random;
};

void step(SteppedNet& run, std::int32_t t, std::int32_t transport, Canvas& canvas) {
  Options options;
  options.transport = transport;
  updateCells(run.net, options, Edition::full(), canvas, t);
  // A stimulus by hand, as the input file gives one.
  Cell& cell = run.net.cells()[static_cast<std::size_t>(t) % run.net.cellCount()];
  if (t % 3 == 0) cell.potential = cell.threshold + 10.0;
  deliverSpikes(run.net, t, transport, run.random, Edition::full());
}

void between(SteppedNet& run, Between mode, std::int32_t t) {
  if (mode == Between::ReadEveryStep) {
    const Net& read = run.net;
    (void)read.connections();
  } else if (mode == Between::ChangedEveryThirdStep && t % 3 == 2) {
    // Mutable access (a field the engine does not use): the engine must
    // build its lists again from the net.
    std::vector<Connection>& connections = run.net.connections();
    if (!connections.empty()) connections.front().drawnLevel += 1;
  }
}

TEST(EngineState, TheNetReadsTheSameWhetherOrNotItWasReadBetweenSteps) {
  Canvas canvas(300, 200, testing::testFont());
  for (int index = 0; index < 40; ++index) {
    reference::RandomNetMaker maker(0xc0de0000u + static_cast<std::uint32_t>(index));
    const reference::RandomNetSettings settings{&Edition::full(), index % 3 != 0, 0, 120};
    const Net start = maker.makeNet(settings);
    const std::uint32_t seed = maker.seed();
    const std::int32_t transport = index % 2 == 0 ? 100 : 50;

    SteppedNet read{start, Random(seed)};
    SteppedNet unread{start, Random(seed)};
    SteppedNet changed{start, Random(seed)};
    for (std::int32_t t = 0; t < 120; ++t) {
      step(read, t, transport, canvas);
      step(unread, t, transport, canvas);
      step(changed, t, transport, canvas);
      between(read, Between::ReadEveryStep, t);
      between(unread, Between::NeverRead, t);
      between(changed, Between::ChangedEveryThirdStep, t);
    }
    // A copy of the unread net catches up before it is taken.
    const Net copy = unread.net;
    EXPECT_EQ(firstDifference(read.net, copy), "") << "net " << index << ", copy";
    EXPECT_EQ(firstDifference(read.net, unread.net), "") << "net " << index;
    EXPECT_EQ(firstDifference(read.net, changed.net), "") << "net " << index;
    EXPECT_EQ(read.random.seed(), unread.random.seed()) << "net " << index;
    EXPECT_EQ(read.random.seed(), changed.random.seed()) << "net " << index;
  }
}

}  // namespace
}  // namespace zellnetz
