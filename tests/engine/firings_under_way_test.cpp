// Spikes kept as one record per firing: what the net reports per connection,
// and the way back to one record per connection.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/random.h"
#include "engine/random_skip.h"
#include "engine/spike_transport.h"
#include "net/edition.h"
#include "net/net.h"
#include "small_nets.h"

namespace zellnetz {
namespace {

using testing::connectionTo;
using testing::netOf;
using testing::quietCell;

// Cell A (index 0) has connections of delays 2, 0, -1 and 3 to cell C; cell
// B (index 1) has one of delay 4 with a spike from the file, countdown 3.
Net netWithDelays() {
  Connection fromFile = connectionTo(2, 0.1, 4);
  fromFile.transit = 3;
  return netOf({quietCell("A"), quietCell("B"), quietCell("C")},
               {{connectionTo(2, 0.1, 2), connectionTo(2, 0.1, 0), connectionTo(2, 0.1, -1),
                 connectionTo(2, 0.1, 3)},
                {fromFile},
                {}});
}

// Puts `firing` among the firings under way, as the steps would have.
void keepFirings(Net& net, FiringUnderWay firing) {
  std::vector<FiringUnderWay> firings{firing};
  net.spikes().replaceFirings(firings);
}

std::vector<std::int32_t> transits(const Net& net) {
  std::vector<std::int32_t> result;
  for (std::uint32_t k = 0; k < net.connectionCount(); ++k) result.push_back(net.transit(k));
  return result;
}

TEST(FiringsUnderWay, EachConnectionReportsTheCountdownItsSpikeWouldHave) {
  struct Case {
    std::int32_t transportPhases;
    std::vector<std::int32_t> transits;  // connections 0-3 of A, then B's
  };
  // A firing starts countdowns delay + 1; each transport phase takes one
  // step off, and a spike whose countdown would go below 1 has arrived.
  const Case cases[] = {
      {0, {3, 1, 0, 4, 3}},
      {1, {2, 0, 0, 3, 3}},
      {3, {0, 0, 0, 1, 3}},
      {4, {0, 0, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    Net net = netWithDelays();
    ASSERT_TRUE(net.spikes().keepFiringsIfDelaysAllow(net.delays()));
    keepFirings(net, {0, c.transportPhases});
    EXPECT_EQ(transits(net), c.transits) << "after " << c.transportPhases << " phases";
    EXPECT_EQ(net.connection(3).transit, c.transits[3]);
  }
}

TEST(FiringsUnderWay, DelaysThatNeverCountDownToOneKeepSpikesPerConnection) {
  for (const std::int32_t delay : {-2, std::numeric_limits<std::int32_t>::max()}) {
    Net net = netOf({quietCell("A"), quietCell("B")},
                    {{connectionTo(1, 0.1, 1), connectionTo(1, 0.1, delay)}, {}});
    EXPECT_FALSE(net.spikes().keepFiringsIfDelaysAllow(net.delays())) << delay;
    EXPECT_FALSE(net.spikes().keepsFirings()) << delay;
  }
}

TEST(FiringsUnderWay, TurnBackIntoSpikesPerConnectionInWalkOrder) {
  Net net = netWithDelays();
  ASSERT_TRUE(net.spikes().keepFiringsIfDelaysAllow(net.delays()));
  keepFirings(net, {0, 1});
  const std::vector<std::int32_t> before = transits(net);
  net.spikes().keepSpikesPerConnection(net.layout());
  EXPECT_FALSE(net.spikes().keepsFirings());
  EXPECT_TRUE(net.spikes().firings().empty());
  EXPECT_EQ(transits(net), before);
  std::vector<std::uint32_t> order;
  for (const SpikeUnderWay& spike : net.spikes().perConnection()) order.push_back(spike.connection);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 3, 4}));
}

// A run at p 50 draws once for each spike that stays under way, in walk
// order: firings left from a run at p 100 must draw like the spikes they
// stand for.
TEST(FiringsUnderWay, TransportBelow99DrawsForTheSpikesOfKeptFirings) {
  const TransportStep certain{0, 100, Edition::full().resetsPlasticityOnArrival};
  const TransportStep chancy{1, 50, Edition::full().resetsPlasticityOnArrival};

  Net kept = netWithDelays();
  Random keptRandom(12345);
  deliverSpikes(kept, certain, keptRandom);  // switches to keeping firings
  ASSERT_TRUE(kept.spikes().keepsFirings());
  keepFirings(kept, {0, 1});

  Net perConnection = kept;
  perConnection.spikes().keepSpikesPerConnection(perConnection.layout());
  Random perConnectionRandom(keptRandom.seed());

  deliverSpikes(kept, chancy, keptRandom);
  deliverSpikes(perConnection, chancy, perConnectionRandom);
  EXPECT_FALSE(kept.spikes().keepsFirings());
  EXPECT_EQ(keptRandom.seed(), perConnectionRandom.seed());
  EXPECT_EQ(transits(kept), transits(perConnection));
  EXPECT_EQ(kept.cells()[2].potential, perConnection.cells()[2].potential);
}

// At p 100 every spike that stays under way still counts as one draw.
TEST(FiringsUnderWay, EverySpikeStillUnderWayCountsAsADraw) {
  Net net = netWithDelays();
  Random random(777);
  deliverSpikes(net, {0, 100, true}, random);
  ASSERT_TRUE(net.spikes().keepsFirings());
  keepFirings(net, {0, 0});
  const std::uint32_t seed = random.seed();
  deliverSpikes(net, {1, 100, true}, random);
  // The delay-0 spike arrives; those of delays 2 and 3 stay, and so does the
  // spike from the file, now at countdown 1.
  EXPECT_EQ(random.seed(), skipDraws(seed, 3));
  EXPECT_EQ(transits(net), (std::vector<std::int32_t>{2, 0, 0, 3, 1}));
}

}  // namespace
}  // namespace zellnetz
