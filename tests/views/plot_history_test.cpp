// The plots' bounded history: what it keeps, what it drops, and the traces.
#include "views/plot_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "views/cell_fixtures.h"

namespace zellnetz {
namespace {

using testing::netOf;
using testing::restingCell;

Net cellsNamed(std::size_t count) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < count; ++i) cells.push_back(restingCell("c" + std::to_string(i), 0));
  return netOf(std::move(cells));
}

std::vector<std::uint32_t> firingsOf(const PlotHistory& history, std::uint64_t seq) {
  std::vector<std::uint32_t> cells;
  history.firings(seq).forEach([&](std::uint32_t cell) { cells.push_back(cell); });
  return cells;
}

// Random steps fed to a history and kept beside it in full: whatever the
// budget, the history holds exactly the newest steps that fit, each with
// its firings in walk order, the ring's wrap and growth included.
struct BudgetCase {
  const char* what;
  PlotBudget budget;
  std::size_t cells;
  int steps;
  std::uint64_t expectedHeld;  // 0: only check the limits
};

TEST(PlotHistory, KeepsTheNewestStepsWithinItsBudget) {
  const BudgetCase cases[] = {
      {"within both limits", {1000, 1 << 20}, 50, 300, 300},
      {"the step limit", {100, 1 << 20}, 50, 300, 100},
      {"the firing limit", {100'000, 4000}, 50, 2000, 0},
      {"one step of all cells beyond the firing limit", {100, 40}, 50, 30, 0},
      {"a growing ring", {100'000, 1 << 20}, 2000, 600, 0},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Net net = cellsNamed(c.cells);
    PlotHistory history(c.budget);
    history.reset(net, 7);
    std::mt19937 random(3);
    std::vector<std::vector<std::uint32_t>> all;
    for (int step = 0; step < c.steps; ++step) {
      std::vector<std::uint32_t> fired;
      const bool everyCell = random() % 10 == 0;
      for (std::uint32_t cell = 0; cell < c.cells; ++cell) {
        if (everyCell || random() % 5 == 0) fired.push_back(cell);
      }
      history.recordStep(net, fired);
      all.push_back(fired);
      ASSERT_LE(history.heldSteps(), c.budget.maxSteps);
      ASSERT_GE(history.heldSteps(), 1U);
      ASSERT_TRUE(history.heldFirings() * 4 <= c.budget.maxSpikeBytes || history.heldSteps() == 1);
      // The oldest step held has lived through every growth of the ring.
      ASSERT_EQ(firingsOf(history, history.beginSeq()), all[history.beginSeq()]) << step;
    }
    if (c.expectedHeld != 0) {
      EXPECT_EQ(history.heldSteps(), c.expectedHeld);
    }
    EXPECT_EQ(history.endSeq(), all.size());
    EXPECT_EQ(history.droppedSteps(), all.size() - history.heldSteps());
    EXPECT_EQ(history.stepNumber(history.beginSeq()), 7 + static_cast<int>(history.beginSeq()));
    for (std::uint64_t seq = history.beginSeq(); seq < history.endSeq(); ++seq) {
      ASSERT_EQ(firingsOf(history, seq), all[seq]) << "step " << seq;
      ASSERT_EQ(history.firedCount(seq), all[seq].size());
    }
    // A step more would not have fit: the oldest dropped one was needed.
    if (history.droppedSteps() > 0 && history.heldSteps() < c.budget.maxSteps) {
      const std::uint64_t withOneMore = history.heldFirings() + all[history.beginSeq() - 1].size();
      EXPECT_GT(withOneMore * 4, c.budget.maxSpikeBytes);
    }
  }
}

TEST(PlotHistory, TracesHoldPotentialsFromTheStepTheCellWasChosen) {
  Net net = cellsNamed(12);
  PlotHistory history(PlotBudget{5, 1 << 20});
  history.reset(net, 0);
  history.recordStep(net, {});
  ASSERT_TRUE(history.addTrace(net, 3));
  EXPECT_FALSE(history.addTrace(net, 3)) << "a cell is followed once";
  EXPECT_FALSE(history.addTrace(net, 12)) << "no such cell";
  for (int step = 1; step <= 7; ++step) {
    net.cell(3).potential = step * 1.5;
    history.recordStep(net, {});
  }
  EXPECT_EQ(history.beginSeq(), 3U);
  EXPECT_EQ(history.traces()[0].name, "c3");
  for (std::uint64_t seq = history.beginSeq(); seq < history.endSeq(); ++seq) {
    EXPECT_EQ(history.traceValue(0, seq), static_cast<float>(seq * 1.5)) << seq;
  }
  for (std::uint32_t cell = 4; cell < 12; ++cell) history.addTrace(net, cell);
  EXPECT_EQ(history.traces().size(), kMaxTraces);
  history.removeTrace(3);
  EXPECT_EQ(history.traces().front().cell, 4U);
}

TEST(PlotHistory, ResetStartsAfreshAndKeepsTheChosenCellsThatTheNewNetHas) {
  const Net first = cellsNamed(6);
  PlotHistory history;
  history.reset(first, 0);
  history.addTrace(first, 2);
  history.addTrace(first, 5);
  history.recordStep(first, std::vector<std::uint32_t>{1, 2});
  const std::uint64_t generation = history.generation();

  // The new net lists c2 elsewhere and has no c5.
  std::vector<Cell> cells{restingCell("x", 0), restingCell("c2", 0)};
  const Net second = netOf(std::move(cells));
  history.reset(second, 0);
  EXPECT_EQ(history.heldSteps(), 0U);
  EXPECT_EQ(history.cellCount(), 2U);
  EXPECT_NE(history.generation(), generation);
  ASSERT_EQ(history.traces().size(), 1U);
  EXPECT_EQ(history.traces()[0].cell, 1U);
  history.recordStep(second, {});
  EXPECT_FALSE(std::isnan(history.traceValue(0, 0)));
}

}  // namespace
}  // namespace zellnetz
