// Spikes kept as one record per firing: what the net reports per connection,
// and the way back to one record per connection.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "base/edition.h"
#include "engine/firing_due.h"
#include "engine/random.h"
#include "engine/random_skip.h"
#include "engine/spike_transport.h"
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

struct DueTaken {
  std::vector<std::uint32_t> dueConnections;
  std::vector<std::uint32_t> dueTargets;
  std::vector<std::pair<std::uint32_t, std::int32_t>> staying;  // cell, phases
  std::uint64_t later = 0;
};

DueTaken takeDue(const Net& net, const std::vector<FiringUnderWay>& firings, DueSearch search) {
  std::vector<SpikeUnderWay> out(connectionsOf(net, firings));
  std::vector<FiringUnderWay> staying;
  const FiringsTaken taken = takeDueOfFirings(net, firings, out.data(), staying, search);
  DueTaken result;
  for (std::size_t i = 0; i < taken.due; ++i) {
    EXPECT_EQ(out[i].transit, 1);
    result.dueConnections.push_back(out[i].connection);
    result.dueTargets.push_back(out[i].target);
  }
  for (const FiringUnderWay& firing : staying) {
    result.staying.emplace_back(firing.cell, firing.transportPhases);
  }
  result.later = taken.later;
  return result;
}

bool operator==(const DueTaken& a, const DueTaken& b) {
  return a.dueConnections == b.dueConnections && a.dueTargets == b.dueTargets &&
         a.staying == b.staying && a.later == b.later;
}

// The due spikes found by the delay order are those that the walk over
// every connection finds, in the same order, with the same firings left
// under way: for delays that repeat, that are 0, negative or the largest an
// int32 holds, at every phase of a firing.
TEST(FiringsUnderWay, TheDelayOrderFindsWhatTheWalkFinds) {
  constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t delays[] = {0, 1, 1, 2, 3, 5, 7, -1, -5, kLongest, kLongest - 1, 40000};
  std::mt19937 random(20261218);
  for (int round = 0; round < 200; ++round) {
    const std::size_t cellCount = 1 + random() % 6;
    std::vector<Cell> cells(cellCount, quietCell("A"));
    std::vector<std::vector<Connection>> outputs(cellCount);
    for (auto& cellOutputs : outputs) {
      const std::size_t count = random() % 12;
      for (std::size_t k = 0; k < count; ++k) {
        const auto delay = delays[random() % std::size(delays)];
        cellOutputs.push_back(
            connectionTo(static_cast<std::int32_t>(random() % cellCount), 0.1, delay));
      }
    }
    const Net net = netOf(cells, outputs);
    ASSERT_FALSE(net.connectionCount() != 0 && net.delayOrder().empty());
    std::vector<FiringUnderWay> firings;
    for (std::uint32_t cell = 0; cell < cellCount; ++cell) {
      if (random() % 3 == 0) continue;
      const std::int32_t phases[] = {0, 1, 2, 3, 5, 6, kLongest - 1, kLongest};
      firings.push_back({cell, phases[random() % std::size(phases)]});
    }
    EXPECT_EQ(takeDue(net, firings, DueSearch::ByDelayOrder),
              takeDue(net, firings, DueSearch::ByWalk))
        << "round " << round;
  }
}

// The largest cells: one of 65,536 outgoing connections keeps the order
// (its offsets fit in two bytes, its runs are searched); one more leaves the
// net without the order, and the due spikes are found by the walk. At every
// phase of the delays, before, at and after each of them, the order finds
// what the walk finds.
TEST(FiringsUnderWay, TheLargestCellsFindTheirDueSpikesToo) {
  struct Case {
    std::int32_t connections;
    bool ordered;
    std::size_t due;    // delay 2: every third from connection 1
    std::size_t later;  // delay 3
  };
  const Case cases[] = {{65536, true, 21845, 21845}, {65537, false, 21846, 21845}};
  for (const Case& c : cases) {
    std::vector<Connection> many;
    many.reserve(static_cast<std::size_t>(c.connections));
    for (std::int32_t k = 0; k < c.connections; ++k) {
      many.push_back(connectionTo(1, 0.1, 1 + k % 3));
    }
    const Net net = netOf({quietCell("A"), quietCell("B")}, {many, {}});
    EXPECT_EQ(net.delayOrder().empty(), !c.ordered) << c.connections;
    const DueTaken taken = takeDue(net, {{0, 2}}, DueSearch::ByDelayOrder);
    EXPECT_EQ(taken.dueConnections.size(), c.due) << c.connections;
    EXPECT_EQ(taken.dueConnections.front(), 1u);
    EXPECT_EQ(taken.later, c.later) << c.connections;
    for (std::int32_t phases = 0; phases <= 4; ++phases) {
      EXPECT_EQ(takeDue(net, {{0, phases}}, DueSearch::ByDelayOrder),
                takeDue(net, {{0, phases}}, DueSearch::ByWalk))
          << c.connections << " connections, " << phases << " phases";
    }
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
