// The net view changes the drawn levels of connections between steps. That
// access must bring the connections up to date without dropping what the
// engine keeps beside the net, and the run must go on exactly as if the net
// had not been touched.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/cell_update.h"
#include "engine/random.h"
#include "engine/spike_transport.h"
#include "net/edition.h"
#include "net/options.h"
#include "reference/random_net.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

void step(Net& net, Random& random, std::int32_t t, Canvas& canvas) {
  Options options;
  updateCells(net, options, Edition::full(), canvas, t);
  Cell& cell = net.cells()[static_cast<std::size_t>(t) % net.cellCount()];
  if (t % 2 == 0) cell.potential = cell.threshold + 10.0;
  deliverSpikes(net, t, options.transport, random, Edition::full());
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(DrawingAccess, SeesCurrentValuesKeepsTheEngineStateAndChangesNoResult) {
  Canvas canvas(300, 200, testing::testFont());
  for (int index = 0; index < 12; ++index) {
    reference::RandomNetMaker maker(0xd4a30000u + static_cast<std::uint32_t>(index));
    const reference::RandomNetSettings settings{&Edition::full(), index % 3 != 0, 0, 60};
    const Net start = maker.makeNet(settings);
    Net drawn = start;
    Net untouched = start;
    const std::uint32_t seed = maker.seed();
    Random drawnRandom(seed);
    Random untouchedRandom(seed);
    for (std::int32_t t = 0; t < 60; ++t) {
      step(drawn, drawnRandom, t, canvas);
      step(untouched, untouchedRandom, t, canvas);
      const NetCompanion* before = drawn.companion();
      ASSERT_NE(before, nullptr);
      // What a reader of the untouched net sees is what the drawing sees.
      const Net& reader = untouched;
      for (std::size_t cell = 0; cell < drawn.cellCount(); ++cell) {
        const auto expected = reader.outputs(cell);
        const auto seen = drawn.outputsForDrawing(cell);
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t k = 0; k < seen.size(); ++k) {
          EXPECT_TRUE(sameBits(seen[k].weight, expected[k].weight)) << "net " << index;
          EXPECT_EQ(seen[k].transit, expected[k].transit) << "net " << index << ", step " << t;
          EXPECT_EQ(seen[k].lastArrival, expected[k].lastArrival) << "net " << index;
          seen[k].drawnLevel = t;
        }
      }
      EXPECT_EQ(drawn.companion(), before) << "net " << index << ", step " << t;
    }
    const Net& finalDrawn = drawn;
    const Net& finalUntouched = untouched;
    for (std::size_t k = 0; k < finalDrawn.connections().size(); ++k) {
      const Connection& a = finalDrawn.connections()[k];
      const Connection& b = finalUntouched.connections()[k];
      EXPECT_TRUE(sameBits(a.weight, b.weight) && a.transit == b.transit &&
                  a.lastArrival == b.lastArrival && a.recent == b.recent)
          << "net " << index << ", connection " << k;
    }
    EXPECT_EQ(drawnRandom.seed(), untouchedRandom.seed()) << "net " << index;
  }
}

}  // namespace
}  // namespace zellnetz
