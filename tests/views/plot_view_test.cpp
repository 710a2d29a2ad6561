// The plot's pixels: drawn whole or step by step alike, binned without losing a firing, and what a
// point hits.
#include "views/plot_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "views/cell_fixtures.h"
#include "views/golden_image.h"
#include "views/plot_panels.h"

namespace zellnetz {
namespace {

using testing::netOf;
using testing::placed;
using testing::restingCell;

Net cellsNamed(std::size_t count) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < count; ++i) {
    cells.push_back(placed(restingCell("z" + std::to_string(i), 0, 5.0 + i % 3),
                           static_cast<int>(i % 7), static_cast<int>(i / 7)));
  }
  return netOf(std::move(cells));
}

// A step of a random run: about one cell in `share` fires, the potentials move.
void randomStep(Net& net, PlotHistory& history, std::mt19937& random, unsigned share) {
  std::vector<std::uint32_t> fired;
  for (std::uint32_t cell = 0; cell < net.cellCount(); ++cell) {
    if (random() % share == 0) fired.push_back(cell);
    net.cell(cell).potential = static_cast<double>(random() % 200) / 10.0 - 3.0;
  }
  history.recordStep(net, fired);
}

std::string firstDifference(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.getPixel(x, y) != b.getPixel(x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return {};
}

struct UpdateCase {
  const char* what;
  std::size_t cells;
  int steps;
  std::function<void(PlotView&)> move;  // after the first step
};

// The columns a step adds, drawn alone, give the picture a whole drawing
// gives: in the fitted view as it grows (a step spanning columns, then
// columns of many steps), zoomed in while the view follows the newest step
// (and jumps on), and looking back while the run goes on.
TEST(PlotView, DrawingNewStepsGivesTheWholeDrawingsPixels) {
  const UpdateCase cases[] = {
      {"fitted, a few steps", 9, 60, [](PlotView&) {}},
      {"fitted, many steps", 300, 1500, [](PlotView&) {}},
      {"following", 40, 700, [](PlotView& view) { view.zoomAt(2, 200); }},
      {"looking back", 40, 400, [](PlotView& view) { view.panBy(150); }},
      {"grid order", 40, 100, [](PlotView& view) { view.setOrder(RasterOrder::Grid); }},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.what);
    Net net = cellsNamed(c.cells);
    PlotHistory history;
    history.reset(net, 100);
    history.addTrace(net, 1);
    history.addTrace(net, 4);
    std::mt19937 random(11);
    PlotView view;
    Canvas canvas(520, 360, testing::testFont());
    for (int step = 0; step < c.steps; ++step) {
      randomStep(net, history, random, step % 50 < 25 ? 9 : 4);
      if (step == 0) c.move(view);
      view.update(canvas, {history, net});
      if (step % 37 != 5 && step != c.steps - 1) continue;
      PlotView whole = view;
      Canvas expected(520, 360, testing::testFont());
      whole.draw(expected, {history, net});
      ASSERT_EQ(firstDifference(canvas, expected), "") << "after step " << step;
      ASSERT_EQ(whole.timeAxis().origin(), view.timeAxis().origin());
    }
  }
}

// 1,000 cells on fewer rows, 3,000 steps on fewer columns: a firing marks
// its bin however many cells and steps share it, and a bin where every pair
// fired is black.
TEST(PlotView, EveryFiringMarksItsBin) {
  Net net = cellsNamed(1000);
  PlotHistory history;
  history.reset(net, 0);
  std::mt19937 random(5);
  std::vector<std::pair<std::uint64_t, std::uint32_t>> lone;
  for (std::uint64_t seq = 0; seq < 3000; ++seq) {
    std::vector<std::uint32_t> fired;
    if (seq < 64) {
      for (std::uint32_t cell = 0; cell < 1000; ++cell) fired.push_back(cell);
    } else if (seq % 7 == 0) {
      fired.push_back(random() % 1000);
      lone.emplace_back(seq, fired.back());
    }
    history.recordStep(net, fired);
  }
  PlotView view;
  Canvas canvas(700, 500, testing::testFont());
  view.draw(canvas, {history, net});
  const PlotLayout& layout = view.layout();
  ASSERT_GT(view.timeAxis().stepsPerColumn(), 1);
  const AxisBins rows(1000, static_cast<std::uint64_t>(layout.raster.height()));
  const auto rowOf = [&](std::uint32_t cell) {
    return layout.raster.top + static_cast<int>(rows.firstPixel(rows.binOf(cell)));
  };
  const auto columnOf = [&](std::uint64_t seq) {
    return layout.raster.left +
           static_cast<int>(view.timeAxis().columnOf(static_cast<std::int64_t>(seq)));
  };
  for (const auto& [seq, cell] : lone) {
    ASSERT_NE(canvas.getPixel(columnOf(seq), rowOf(cell)), clWhite) << seq << " " << cell;
  }
  EXPECT_EQ(canvas.getPixel(columnOf(0), rowOf(0)), clBlack);
  EXPECT_EQ(canvas.getPixel(columnOf(0), rowOf(999)), clBlack);
}

TEST(PlotView, ShadeGoesFromSilverForOneFiringToBlackForAll) {
  struct Case {
    std::uint64_t fired;
    std::uint64_t pairs;
    Colour shade;
  };
  const Case cases[] = {{0, 10, clWhite},       {1, 1, clBlack},  {5, 5, clBlack},
                        {1, 1000000, 0xC0C0C0}, {1, 2, 0x606060}, {3, 4, 0x303030}};
  for (const Case& c : cases) {
    EXPECT_EQ(rasterShade(c.fired, c.pairs), c.shade) << c.fired << " of " << c.pairs;
  }
}

// A small run's three panels, checked by eye when the golden was made.
Net goldenRun(PlotHistory& history) {
  Net net = cellsNamed(6);
  history.reset(net, 0);
  history.addTrace(net, 0);
  history.addTrace(net, 2);
  for (int step = 0; step < 40; ++step) {
    std::vector<std::uint32_t> fired;
    for (std::uint32_t cell = 0; cell < 6; ++cell) {
      if ((step + 3 * static_cast<int>(cell)) % (cell + 4) == 0) fired.push_back(cell);
      net.cell(cell).potential = (step * (cell + 1)) % 9 - 1.0;
    }
    history.recordStep(net, fired);
  }
  return net;
}

TEST(PlotView, SmallRunMatchesItsGolden) {
  PlotHistory history;
  const Net net = goldenRun(history);
  PlotView view;
  Canvas canvas(560, 380, testing::testFont());
  view.draw(canvas, {history, net});
  EXPECT_EQ(testing::compareWithGolden(canvas, "plot_small_run"), "");
}

TEST(PlotView, APointNamesTheStepTheCellAndTheValue) {
  PlotHistory history;
  const Net net = goldenRun(history);
  PlotView view;
  Canvas canvas(560, 380, testing::testFont());
  view.draw(canvas, {history, net});
  const PlotLayout& layout = view.layout();
  const int x = layout.raster.left + static_cast<int>(view.timeAxis().columnOf(4));
  // Step 4: cell 0 fires ((4 + 0) % 4 == 0); rows are 1/6 of the raster each.
  const int row0 = layout.raster.top + layout.raster.height() / 12;
  const PlotHit onMark = view.hitAt(x, row0, {history, net});
  EXPECT_EQ(onMark.panel, PlotHit::Panel::Raster);
  EXPECT_EQ(onMark.fired, 0U);
  EXPECT_EQ(onMark.text, "Schritt 4, Zelle z0: gefeuert");
  const int row1 = layout.raster.top + layout.raster.height() * 3 / 12;
  const PlotHit offMark = view.hitAt(x, row1, {history, net});
  EXPECT_EQ(offMark.cell, 1U);
  EXPECT_FALSE(offMark.fired);
  EXPECT_EQ(offMark.text, "Schritt 4, Zelle z1");
  EXPECT_EQ(view.hitAt(x, layout.rate.top + 2, {history, net}).text.rfind("Schritt 4: ", 0), 0U);
  EXPECT_EQ(view.hitAt(layout.raster.left - 3, row0, {history, net}).panel, PlotHit::Panel::None);
}

// The wheel keeps the step under the pointer where it is.
TEST(PlotTimeAxis, ZoomKeepsTheStepUnderThePointer) {
  struct Case {
    int startLevel;
    int notches;
    int column;
  };
  const Case cases[] = {{0, 1, 300},   {0, -1, 300}, {3, 2, 17},
                        {-2, -4, 250}, {-4, 1, 99},  {2, -3, 0}};
  for (const Case& c : cases) {
    PlotTimeAxis axis;
    axis.fit(1000, 1000 + (c.startLevel >= 0 ? 400 << c.startLevel : 400 >> -c.startLevel), 400);
    ASSERT_EQ(axis.level(), c.startLevel);
    const std::int64_t under = axis.stepsOf(c.column).first;
    axis.zoomAt(c.notches, c.column, 40);
    EXPECT_EQ(axis.level(), c.startLevel - c.notches);
    const ColumnSteps after = axis.stepsOf(c.column);
    EXPECT_LE(after.first, under) << c.startLevel << " " << c.notches;
    EXPECT_GT(after.end, under - std::max<std::int64_t>(axis.stepsPerColumn(), 1) + 1);
  }
}

}  // namespace
}  // namespace zellnetz
