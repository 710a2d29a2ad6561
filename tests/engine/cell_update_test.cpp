// The cell walk: firing, decay, refractory time and plasticity.
#include "engine/cell_update.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/edition.h"
#include "small_nets.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::connectionTo;
using testing::netOf;
using testing::quietCell;

// Steps small hand-made nets through updateCells and reads the effects back from the cells, their
// output lists and the report. The walk goes through the cells in list order and changes them in
// place, so a connection sees a target that stands before its owner already updated and a later
// one still as it was. Several tests depend on that order. Decay, plasticity and weights are
// compared exactly, so changed inputs need results that come out the same in floating point.
class CellUpdate : public ::testing::Test {
 protected:
  // The schedule is built anew from the net for every step, while report_ belongs to the fixture
  // and is handed to each step in turn, also across the rows of one test.
  void step(Net& net, std::int32_t timeStep = 0) {
    updateCells(net, StepSchedule(net), timeStep, report_);
  }

  // A owns a connection to B; B learns (negative step) and is refractory
  // for two steps after it fires in step 1. The arrival in step 0 lies at
  // the edge of the window in step 1 and outside it in step 2.
  std::vector<bool> recentAfterTwoSteps(bool targetFirst) {
    Cell target = quietCell("B");
    target.refractoryPeriod = 2;
    target.plasticityStep = -0.5;
    target.potential = 1.0;
    // The connection must name the target's index, which is 0 or 1 depending on the order. Its
    // delay of -1 means a firing sends nothing.
    Connection k = connectionTo(targetFirst ? 0 : 1, 1.0, -1);
    k.rule.window = 1;
    k.lastArrival = 0;
    Net net = targetFirst ? netOf({target, quietCell("A")}, {{}, {k}})
                          : netOf({quietCell("A"), target}, {{k}, {}});
    const std::size_t owner = targetFirst ? 1 : 0;
    std::vector<bool> recent;
    for (std::int32_t t = 1; t <= 2; ++t) {
      step(net, t);
      recent.push_back(net.outputList(owner)[0].recent);
    }
    return recent;
  }

  StepReport report_;
};

TEST_F(CellUpdate, FiresWhenThePotentialReachesTheThresholdEvenWhileRefractory) {
  struct Case {
    double potential;
    double threshold;
    std::int32_t refractoryCount;
    bool fires;
  };
  const Case cases[] = {
      {1.0, 1.0, 0, true},     // equal is enough
      {0.75, 1.0, 0, false},   //
      {2.0, 1.0, 3, true},     // refractoriness does not stop a firing
      {0.0, 0.0, 0, true},     //
      {-1.0, -1.0, 0, true},   // an unset threshold is the number -1
      {-1.5, -1.0, 0, false},  //
  };
  for (const Case& c : cases) {
    Cell cell = quietCell("A");
    cell.potential = c.potential;
    cell.threshold = c.threshold;
    cell.refractoryCount = c.refractoryCount;
    cell.refractoryPeriod = 2;
    // The delay of 3 makes a firing visible on the connection: transit becomes 3 + 1 = 4, and
    // without a firing it stays 0.
    Net net = netOf({cell, quietCell("B")}, {{connectionTo(1, 0.5, 3)}});
    step(net);
    const Cell& after = net.cells()[0];
    const std::string label = "potential " + std::to_string(c.potential);
    if (c.fires) {
      EXPECT_EQ(after.potential, 0.0) << label;
      // Firing sets the count to the period whatever it was: the row that starts at 3 ends at 2
      // because the period is 2, not because it counted down.
      EXPECT_EQ(after.refractoryCount, 2) << label;
      EXPECT_EQ(net.outputList(0)[0].transit, 4) << label;
    } else {
      // A cell that does not fire keeps half its potential here, so 0.75 becomes 0.375 and -1.5
      // becomes -0.75.
      EXPECT_EQ(after.potential, c.potential * 0.5) << label;
      EXPECT_EQ(after.refractoryCount, c.refractoryCount > 0 ? c.refractoryCount - 1 : 0) << label;
      EXPECT_EQ(net.outputList(0)[0].transit, 0) << label;
    }
  }
}

TEST_F(CellUpdate, RefractoryCountFallsToZeroAfterTheFiringStep) {
  struct Case {
    std::int32_t period;
    std::vector<std::int32_t> counts;  // after the firing step and the steps after it
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {1, {1, 0, 0, 0}},
      {3, {3, 2, 1, 0}},
      {-1, {-1, -1, -1, -1}},  // unset: never counted down
  };
  for (const Case& c : cases) {
    Cell cell = quietCell("A");
    cell.refractoryPeriod = c.period;
    // This potential fires the cell at t = 0 only, as firing resets it to 0. The later steps then
    // show the countdown alone, and a count of -1 stays put because only counts above 0 are
    // lowered.
    cell.potential = 1.0;
    Net net = netOf({cell});
    std::vector<std::int32_t> counts;
    for (std::int32_t t = 0; t < 4; ++t) {
      step(net, t);
      counts.push_back(net.cells()[0].refractoryCount);
    }
    EXPECT_EQ(counts, c.counts) << "period " << c.period;
  }
}

TEST_F(CellUpdate, PlasticityMovesOnFiringAndDriftsWhenNotRefractory) {
  struct Case {
    const char* what;
    bool fires;
    std::int32_t period;
    double plasticity;
    double plasticityStep;
    double rate;
    double base;
    double expected;
  };
  // In the first row firing lifts 0.5 to 0.75, and the rate of 0.5 brings that to 0.375 in the
  // same step, as period 0 leaves the cell not refractory. The row with period 2 stops at 0.75
  // because the drift is held back. Without a firing 0.5 falls to 0.25, and the base of 0.4 holds
  // it up only when plasticityStep is positive.
  const Case cases[] = {
      {"rise on firing, decay below 1", true, 0, 0.5, 0.5, 0.5, 0.25, 0.375},
      {"rise on firing, floor at the base", true, 0, 0.5, 0.5, 0.5, 0.5, 0.5},
      {"fall on firing, growth above 1", true, 0, 0.5, -0.5, 1.5, 1.0, 0.34375},
      {"fall on firing, capped at the base", true, 0, 0.5, -0.5, 1.5, 0.25, 0.25},
      {"refractory after firing: no drift", true, 2, 0.5, 0.5, 0.5, 0.0, 0.75},
      {"no floor without a positive step", false, 0, 0.5, 0.0, 0.5, 0.4, 0.25},
      {"floor with a positive step", false, 0, 0.5, 0.25, 0.5, 0.4, 0.4},
      {"unset rate is the number -1", false, 0, 0.5, 0.0, -1.0, 0.0, -0.5},
      {"loading defaults keep it", true, 0, 0.0, 0.0, 1.0, 0.0, 0.0},
      {"basic edition defaults keep it", true, 0, 1.0, 0.0, 1.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    Cell cell = quietCell("A");
    cell.potential = c.fires ? 1.0 : 0.0;
    cell.refractoryPeriod = c.period;
    cell.plasticity = c.plasticity;
    cell.plasticityStep = c.plasticityStep;
    cell.plasticityRate = c.rate;
    cell.plasticityBase = c.base;
    Net net = netOf({cell});
    step(net);
    EXPECT_EQ(net.cells()[0].plasticity, c.expected) << c.what;
  }
}

TEST_F(CellUpdate, FiringStartsACountdownOfDelayPlusOneOnEveryConnection) {
  struct Case {
    std::int32_t delay;
    std::int32_t transitBefore;
    std::int32_t transit;
  };
  // Transit is delay + 1 in every row, so the unset delay -1 lands on 0, which means no spike is
  // under way. The largest delay wraps round to the smallest number.
  const Case cases[] = {
      {0, 0, 1},
      {-1, 0, 0},  // unset delay: nothing is sent
      {3, 0, 4},
      {5, 2, 6},  // a spike under way is replaced
      {-5, 0, -4},
      {std::numeric_limits<std::int32_t>::max(), 0, std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    Cell cell = quietCell("A");
    cell.potential = 1.0;
    Connection k = connectionTo(1, 0.5, c.delay);
    k.transit = c.transitBefore;
    // The second connection has a fixed delay of 2 and must always show 3, so the test also
    // catches a firing that reaches only the first output.
    Net net = netOf({cell, quietCell("B")}, {{k, connectionTo(0, 0.5, 2)}});
    step(net);
    EXPECT_EQ(net.outputList(0)[0].transit, c.transit) << "delay " << c.delay;
    EXPECT_EQ(net.outputList(0)[1].transit, 3) << "delay " << c.delay;
  }
}

TEST_F(CellUpdate, WeightChangesEveryStepByTheTargetsRule) {
  // The owner comes first, so the target still holds the values set here.
  struct Case {
    const char* what;
    double targetStep;
    std::int32_t targetCount;
    double targetPotential;
    std::int32_t window;
    std::int32_t lastArrival;
    bool recentBefore;
    std::int32_t timeStep;
    bool recent;
    double weight;
  };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The weight starts at 2.0 and its result tells which rule was used: 1.0 for the weight factor,
  // 1.5 for the target's plasticity of 0.5, and 1.75 for its base of 0.25. An arrival at 4 is 3
  // steps old at time 7, inside a window of 3 but outside one of 2. A lastArrival of -1 means
  // none, though 7 - (-1) = 8 would fit the window of 9. From kMax to kMin is one step, so the age
  // must be taken with wrapping.
  const Case cases[] = {
      {"no learning target: weight factor", 0.0, 0, 0.0, 3, 0, false, 7, false, 1.0},
      {"no window: target plasticity", -0.5, 0, 0.0, -1, -1, false, 7, false, 1.5},
      {"not recent: target base", -0.5, 0, 0.0, 3, 4, false, 7, false, 1.75},
      {"recent kept between firings", -0.5, 0, 0.0, 3, -1, true, 7, true, 1.5},
      {"target just fired, arrival in window", -0.5, 2, 0.0, 3, 4, false, 7, true, 1.5},
      {"target just fired, arrival too old", -0.5, 2, 0.0, 2, 4, true, 7, false, 1.75},
      {"target at threshold, no arrival yet", -0.5, 0, 1.0, 9, -1, true, 7, false, 1.75},
      {"arrival in this very step", -0.5, 2, 0.0, 0, 0, false, 0, true, 1.5},
      {"step counter wrapped", -0.5, 2, 0.0, 1, kMax, false, kMin, true, 1.5},
  };
  for (const Case& c : cases) {
    Cell target = quietCell("B");
    target.refractoryPeriod = 2;
    // A count equal to the period of 2 marks a target that has just fired, which is what makes
    // recent be worked out again. With count 0 and a potential below the threshold it keeps its
    // old value.
    target.refractoryCount = c.targetCount;
    target.potential = c.targetPotential;
    target.plasticityStep = c.targetStep;
    target.plasticity = 0.5;
    target.plasticityBase = 0.25;
    Connection k = connectionTo(1, 2.0, -1);
    k.rule.weightFactor = 0.5;
    k.rule.window = c.window;
    k.lastArrival = c.lastArrival;
    k.recent = c.recentBefore;
    Net net = netOf({quietCell("A"), target}, {{k}, {}});
    step(net, c.timeStep);
    EXPECT_EQ(net.outputList(0)[0].recent, c.recent) << c.what;
    EXPECT_EQ(net.outputList(0)[0].weight, c.weight) << c.what;
  }
}

// In step 2 the arrival is two steps old against a window of one, so a true there can only be the
// kept value and a false only a new check.
TEST_F(CellUpdate, RecentSeesATargetBeforeItsSourceAlreadyUpdated) {
  // Target first: recomputed only in the firing step (count = period), and
  // kept in the next step.
  EXPECT_EQ(recentAfterTwoSteps(true), (std::vector<bool>{true, true}));
  // Target later: recomputed in the firing step (potential at threshold) and
  // again in the next one, when its count still equals its period.
  EXPECT_EQ(recentAfterTwoSteps(false), (std::vector<bool>{true, false}));
}

// The count and the period are both 0 throughout, so the target looks as if it had just fired in
// every step. Recent then simply follows the age of the arrival: 0, 1 and 2 lie in the window of
// 2, while 3 and 4 do not.
TEST_F(CellUpdate, TargetWithoutRefractorinessRecomputesRecentEveryStep) {
  Cell target = quietCell("B");
  target.plasticityStep = -0.5;
  Connection k = connectionTo(1, 1.0, -1);
  k.rule.window = 2;
  k.lastArrival = 0;
  Net net = netOf({quietCell("A"), target}, {{k}, {}});
  std::vector<bool> recent;
  for (std::int32_t t = 0; t < 5; ++t) {
    step(net, t);
    recent.push_back(net.outputList(0)[0].recent);
  }
  EXPECT_EQ(recent, (std::vector<bool>{true, true, true, false, false}));
}

// The report names a cell exactly when its count reaches 0 by the
// countdown, in walk order.
TEST_F(CellUpdate, ReportsTheCellsThatFiredAndThoseWhoseRefractoryTimeEnded) {
  struct Case {
    const char* what;
    std::int32_t countBefore;
    double potential;
    bool fired;
    bool ended;
  };
  const Case cases[] = {
      {"last refractory step", 1, 0.0, false, true}, {"still refractory", 2, 0.0, false, false},
      {"fires with period 0", 1, 1.0, true, false},  {"resting", 0, 0.0, false, false},
      {"unset period", -1, 0.0, false, false},
  };
  for (const Case& c : cases) {
    Cell cell = quietCell("Zel");
    cell.refractoryCount = c.countBefore;
    cell.potential = c.potential;
    // The cell under test stands second, so the report has to give its index 1.
    Net net = netOf({quietCell("A"), cell});
    step(net);
    // The same report_ serves all rows, so these exact comparisons also require each step to
    // replace the earlier entries: the first row reports an ended cell and the second must report
    // none.
    EXPECT_EQ(report_.fired, c.fired ? std::vector<std::uint32_t>{1} : std::vector<std::uint32_t>{})
        << c.what;
    EXPECT_EQ(report_.refractoryEnded,
              c.ended ? std::vector<std::uint32_t>{1} : std::vector<std::uint32_t>{})
        << c.what;
  }
}

}  // namespace
}  // namespace zellnetz
