// Spike transport: countdowns, arrivals, learning and the order of arrivals.
#include "engine/spike_transport.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "engine/cell_update.h"
#include "engine/random.h"
#include "small_nets.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::connectionTo;
using testing::netOf;
using testing::quietCell;

TEST(SpikeTransport, ArrivalLearnsBoundsAndAddsTheWeight) {
  struct Case {
    const char* what;
    std::int32_t targetCount;
    double learnIncrement;
    double weight;
    double maxWeight;
    double threshold;
    double potentialBefore;
    double weightAfter;
    double potentialAfter;
    std::int32_t lastArrival;
  };
  // With B's plasticity at 0.5, an increment of 0.5 takes the weight from 1.0 to 1.25 and the
  // potential from 0.5 to 1.75. An increment of -1.0 counts as unset and moves a positive weight
  // towards its bound instead: 1.0 + (3.0 - 1.0) × 0.5 = 2.0. The bound is applied after learning
  // and before the weight is added. The floor comes last, and for a threshold of -1.0 it is +1.0,
  // so a potential of 0.5 is raised to 1.0.
  const Case cases[] = {
      {"refractory target loses the spike", 2, 0.5, 1.0, 5.0, 4.0, 0.5, 1.0, 0.5, -1},
      {"unset period keeps it refractory", -1, 0.5, 1.0, 5.0, 4.0, 0.5, 1.0, 0.5, -1},
      {"increment times plasticity", 0, 0.5, 1.0, 5.0, 4.0, 0.5, 1.25, 1.75, 7},
      {"towards the upper bound", 0, -1.0, 1.0, 3.0, 4.0, 0.5, 2.0, 2.5, 7},
      {"weight 0 does not learn", 0, -1.0, 0.0, 3.0, 4.0, 0.5, 0.0, 0.5, 7},
      {"negative weight does not learn", 0, -1.0, -0.5, 3.0, 4.0, 0.5, -0.5, 0.0, 7},
      {"upper bound below the weight", 0, 0.0, 3.0, 2.0, 4.0, 0.5, 2.0, 2.5, 7},
      {"upper bound below a negative weight", 0, -1.0, -0.5, -1.0, 4.0, 0.5, -1.0, -0.5, 7},
      {"inhibition floors at -threshold", 0, 0.0, -5.0, 5.0, 2.0, 0.0, -5.0, -2.0, 7},
      {"landing exactly on -threshold", 0, 0.0, -1.0, 5.0, 2.0, -1.0, -1.0, -2.0, 7},
      {"unset threshold floors at +1", 0, 0.0, 0.5, 5.0, -1.0, 0.0, 0.5, 1.0, 7},
  };
  for (const Case& c : cases) {
    Cell target = quietCell("B");
    target.refractoryPeriod = 2;
    target.refractoryCount = c.targetCount;
    target.threshold = c.threshold;
    target.potential = c.potentialBefore;
    target.plasticity = 0.5;
    Connection k = connectionTo(1, c.weight, 0);
    // A countdown of 1 means arrival in this delivery, so the connection's delay plays no part
    // here.
    k.transit = 1;
    k.rule.learnIncrement = c.learnIncrement;
    // connectionTo sets the bound to the starting weight, which would cut off any increase, so
    // each case gives its own.
    k.rule.maxWeight = c.maxWeight;
    Net net = netOf({quietCell("A"), target}, {{k}, {}});
    Random random;
    deliverSpikes(net, {7, 100, Edition::full().resetsPlasticityOnArrival}, random);
    const Connection after = net.outputList(0)[0];
    EXPECT_EQ(after.transit, 0) << c.what;
    EXPECT_EQ(after.weight, c.weightAfter) << c.what;
    EXPECT_EQ(after.lastArrival, c.lastArrival) << c.what;
    EXPECT_EQ(net.cells()[1].potential, c.potentialAfter) << c.what;
    // A single draw would already have moved the seed from 0 to 1.
    EXPECT_EQ(random.seed(), 0u) << c.what << ": an arrival draws no number";
  }
}

// Two spikes reach B in one step. In the full edition the first arrival
// resets B's plasticity to its base, so the second learns with the base.
TEST(SpikeTransport, PlasticityResetOnArrivalOnlyInTheFullEdition) {
  struct Case {
    const Edition* edition;
    double secondWeight;
    double plasticity;
  };
  // Both spikes start with weight 1.0 and increment 1.0. The first learns with plasticity 0.5 and
  // reaches 1.5; the second adds 0.25 after a reset, or 0.5 without one.
  const Case cases[] = {
      {&Edition::full(), 1.25, 0.25},
      {&Edition::basic(), 1.5, 0.5},
  };
  for (const Case& c : cases) {
    Cell target = quietCell("B");
    target.threshold = 100.0;
    // The reset applies only to a target whose plasticity step is above 0; with quietCell's 0.0
    // the two editions would not differ.
    target.plasticityStep = 0.5;
    target.plasticity = 0.5;
    target.plasticityBase = 0.25;
    Connection first = connectionTo(1, 1.0, 0);
    Connection second = first;
    first.transit = second.transit = 1;
    first.rule.learnIncrement = second.rule.learnIncrement = 1.0;
    first.rule.maxWeight = second.rule.maxWeight = 10.0;
    // The senders stand on either side of B in the cell order. Delivery walks the cells in that
    // order, so A's spike arrives before C's.
    Net net = netOf({quietCell("A"), target, quietCell("C")}, {{first}, {}, {second}});
    Random random;
    deliverSpikes(net, {0, 100, c.edition->resetsPlasticityOnArrival}, random);
    EXPECT_EQ(net.outputList(0)[0].weight, 1.5) << c.edition->name;
    EXPECT_EQ(net.outputList(2)[0].weight, c.secondWeight) << c.edition->name;
    EXPECT_EQ(net.cells()[1].plasticity, c.plasticity) << c.edition->name;
    EXPECT_EQ(net.cells()[1].potential, 1.5 + c.secondWeight) << c.edition->name;
  }
}

// From seed 0 the first two draws below 100 are 0 and 3.
TEST(SpikeTransport, EveryCountdownDrawsAndStepsWhenTheDrawIsNotAboveP) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t transport;
    std::int32_t first;
    std::int32_t second;
    std::int32_t firstAfter;
    std::int32_t secondAfter;
  };
  const Case cases[] = {
      {100, 3, 2, 2, 1},          //
      {3, 3, 2, 2, 1},            // draw 3 ≤ 3
      {2, 3, 2, 2, 2},            // draw 3 > 2
      {0, 3, -2, 2, -2},          // draw 0 ≤ 0 steps even at p 0
      {-1, 3, 2, 3, 2},           // p below 0: nothing moves, numbers are still drawn
      {100, -2, kMin, -3, kMax},  // negative countdowns run on and wrap
  };
  for (const Case& c : cases) {
    // The delay of 5 has no effect because both countdowns are set by hand. None of the cases uses
    // 0 or 1, the two values that draw no number.
    Connection first = connectionTo(1, 1.0, 5);
    Connection second = first;
    first.transit = c.first;
    second.transit = c.second;
    Net net = netOf({quietCell("A"), quietCell("B")}, {{first, second}, {}});
    Random random;
    deliverSpikes(net, {0, c.transport, Edition::full().resetsPlasticityOnArrival}, random);
    EXPECT_EQ(net.outputList(0)[0].transit, c.firstAfter) << "p " << c.transport;
    EXPECT_EQ(net.outputList(0)[1].transit, c.secondAfter) << "p " << c.transport;
    // The seed goes from 0 to 1 to 134775814 in every case, so the number of draws does not depend
    // on p or on whether a countdown moved.
    EXPECT_EQ(random.seed(), 134775814u) << "p " << c.transport << ": two draws";
  }
}

// A fires in step 0 on connections with delays 0, 1, 3 and -1 to B, C, D, E.
TEST(SpikeTransport, SpikesArriveDelayStepsAfterTheFiring) {
  Cell sender = quietCell("A");
  // Equal to the threshold is enough to fire. Firing puts the potential back to 0, so A sends only
  // once.
  sender.potential = 1.0;
  std::vector<Cell> cells = {sender, quietCell("B"), quietCell("C"), quietCell("D"),
                             quietCell("E")};
  // A weight of 1.0 would reach the usual threshold of 1.0 and make the receivers fire in the next
  // step.
  for (std::size_t i = 1; i < cells.size(); ++i) cells[i].threshold = 100.0;
  Net net = netOf(cells, {{connectionTo(1, 1.0, 0), connectionTo(2, 1.0, 1),
                           connectionTo(3, 1.0, 3), connectionTo(4, 1.0, -1)}});
  StepReport report;
  Random random;
  std::vector<std::int32_t> arrivals(4, -1);
  for (std::int32_t t = 0; t < 6; ++t) {
    // The update has to run before the delivery: the other way round, the spike with delay 0 would
    // arrive only in step 1.
    updateCells(net, StepSchedule(net), t, report);
    // Draws below 100 never exceed a p of 100, so each countdown moves in every step and the
    // arrival steps are exact.
    deliverSpikes(net, {t, 100, Edition::full().resetsPlasticityOnArrival}, random);
    for (std::size_t i = 0; i < 4; ++i) arrivals[i] = net.outputList(0)[i].lastArrival;
  }
  EXPECT_EQ(arrivals, (std::vector<std::int32_t>{0, 1, 3, -1}));
  EXPECT_EQ(net.cells()[4].potential, 0.0);
}

// A ring of six cells, each firing on the arrival of its predecessor's
// spike, with two spikes going round; run with p 50 from a given seed. The
// result lists the step of every arrival.
std::vector<std::int32_t> arrivalsWithP50(std::uint32_t seed) {
  std::vector<Cell> cells;
  std::vector<std::vector<Connection>> outputs;
  for (int i = 0; i < 6; ++i) {
    Cell cell = quietCell("c" + std::to_string(i));
    // Cells 0 and 3 fire in step 0, which starts the two spikes half a ring apart.
    cell.potential = i % 3 == 0 ? 1.0 : 0.0;
    cells.push_back(cell);
    // The weight 1.5 lifts a resting cell above its threshold of 1.0, so it fires in the next
    // update. Plasticity 0 keeps the weight from changing, and the delays run 1, 2, 3, 4, 1, 2
    // round the ring.
    outputs.push_back({connectionTo((i + 1) % 6, 1.5, 1 + i % 4)});
  }
  Net net = netOf(cells, outputs);
  StepReport report;
  Random random(seed);
  std::vector<std::int32_t> arrivals;
  for (std::int32_t t = 0; t < 200; ++t) {
    updateCells(net, StepSchedule(net), t, report);
    // A countdown moves when its draw is 0 to 50, which is 51 of the 100 possible values;
    // otherwise the spike waits a step and draws again.
    deliverSpikes(net, {t, 50, Edition::full().resetsPlasticityOnArrival}, random);
    // Read after each delivery, since a later arrival overwrites lastArrival. Two arrivals in one
    // step add that step twice.
    for (const Connection& k : net.connectionList()) {
      if (k.lastArrival == t) arrivals.push_back(t);
    }
  }
  return arrivals;
}

TEST(SpikeTransport, P50RepeatsFromTheSameSeed) {
  const std::vector<std::int32_t> first = arrivalsWithP50(0);
  EXPECT_EQ(arrivalsWithP50(0), first);
  // The draws do delay spikes: another seed gives other arrival steps.
  EXPECT_NE(arrivalsWithP50(12345), first);
  // Without any arrivals the comparison of the two equal runs would hold for empty lists and show
  // nothing.
  EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace zellnetz
