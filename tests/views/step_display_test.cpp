// The display of a step in every view.
#include "views/step_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cell_update.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "support/test_support.h"
#include "views/cell_fixtures.h"
#include "views/primitives.h"
#include "views/trace_view.h"

namespace zellnetz {
namespace {

using testing::displayPass;
using testing::firedCell;
using testing::netOf;
using testing::placed;
using testing::refractoryCell;
using testing::restingCell;

const Edition* const kEditions[] = {&Edition::full(), &Edition::basic()};

Canvas blankCanvas() { return Canvas(300, 200, testing::testFont()); }

Options netViewOptions(bool weights = false) {
  Options options;
  // Exactly one of the two net view options is set, so a test can tell what the weight glyphs add.
  options.netView = !weights;
  options.netViewWeights = weights;
  return options;
}

// A net with the levels the display last drew of it, all 0 at first.
struct DrawnNet {
  Net net;
  DrawnLevels levels;

  // The levels are reset from the member `net`, because the parameter has been moved from by then.
  // Building both together keeps the level lists matched to the cells and connections of this net.
  explicit DrawnNet(Net drawn) : net(std::move(drawn)) { levels.reset(net); }
};

// Trace and log state are new on each call. Only `drawn.levels` and the canvas carry over, so what
// a second call draws depends on the levels the first one recorded.
FileStatus show(DrawnNet& drawn, const Options& options, const Edition& edition, Canvas& canvas) {
  TraceState trace;
  LogState log;
  return showStep(drawn.net, {options, edition, canvas, trace, log}, drawn.levels, 1);
}

int count(const Canvas& canvas, Colour colour) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) n += canvas.getPixel(x, y) == colour;
  }
  return n;
}

// A count above 0 that equals the period shows red, any other count above 0 the lime hatch, and a
// count of 0 or less blue. The sign decides before the comparison: count -1 with period -1 matches
// but is still blue.
TEST(StepDisplay, StateClassFromRefractoryCountAndPeriod) {
  enum Shown { Red, Hatch, Blue };
  struct Case {
    std::int32_t count;
    std::int32_t period;
    Shown shown;
  };
  const Case cases[] = {
      {3, 3, Red},  {1, 1, Red},  {2, 3, Hatch},  {5, 3, Hatch}, {1, -1, Hatch},
      {0, 3, Blue}, {0, 0, Blue}, {-1, -1, Blue}, {-4, 3, Blue},
  };
  for (const Edition* edition : kEditions) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << edition->name << " count " << c.count << " period " << c.period);
      // The centre is (column × 8 + 10, row × 18 + 20). Potential 100 of threshold 100 gives level
      // Trunc(28 × 102 / 100) = 28, a full disc, so the pixel tested below is blue for a resting
      // cell.
      Cell cell = placed(restingCell("A", 100.0, 100.0), 2, 10);  // centre (90, 56)
      cell.refractoryCount = c.count;
      cell.refractoryPeriod = c.period;
      DrawnNet net(netOf({cell}));
      Canvas canvas = blankCanvas();
      ASSERT_FALSE(show(net, netViewOptions(), *edition, canvas));
      // Level 4 of the glyph, below the label.
      EXPECT_EQ(canvas.getPixel(90, 56 + 10) == clRed, c.shown == Red);
      EXPECT_EQ(count(canvas, clLime) > 0, c.shown == Hatch);
      EXPECT_EQ(canvas.getPixel(90, 56 + 10) == clBlue, c.shown == Blue);
      // Only a resting cell records the level it showed.
      EXPECT_EQ(net.levels.cells[0], c.shown == Blue ? 28 : 0);
    }
  }
}

TEST(StepDisplay, RestingFillMovesFromTheLevelDrawnLast) {
  DrawnNet net(netOf({placed(restingCell("A", 50.0, 100.0), 2, 10)}));  // centre (90, 56)
  Canvas canvas = blankCanvas();
  ASSERT_FALSE(show(net, netViewOptions(), Edition::full(), canvas));
  EXPECT_EQ(net.levels.cells[0], 14);  // Trunc(28 × 52 / 100)
  // Right of the label, which stands over the centre.
  EXPECT_EQ(canvas.getPixel(100, 57), clBlue);
  EXPECT_EQ(canvas.getPixel(100, 55), clWhite);

  net.net.cells()[0].potential = 20.0;  // level Trunc(28 × 22 / 100) = 6
  // Going from 14 to 6 wipes levels 6 to 13 only. The red mark would vanish if the display redrew
  // the whole disc and not just the difference to the recorded level.
  canvas.setPixel(90, 70, clRed);       // level 0 row: untouched by the lowering
  ASSERT_FALSE(show(net, netViewOptions(), Edition::full(), canvas));
  EXPECT_EQ(net.levels.cells[0], 6);
  EXPECT_EQ(canvas.getPixel(90, 56 + 14 - 5), clBlue);   // level 5
  EXPECT_EQ(canvas.getPixel(90, 56 + 14 - 6), clWhite);  // level 6
  EXPECT_EQ(canvas.getPixel(100, 57), clWhite);          // level 13
  EXPECT_EQ(canvas.getPixel(90, 70), clRed);
}

TEST(StepDisplay, UnplacedCellsGetNoGlyphButTheirTraceEntries) {
  Cell fired = firedCell("A");
  // Setting only the row shows that one coordinate is not enough: without a column the cell still
  // has no place.
  fired.row = 1;
  Net net = netOf({fired, restingCell("B", 5.0)});
  Options options = netViewOptions();
  options.graph = true;
  Canvas canvas = blankCanvas();
  TraceState trace;
  trace.traceRow = 50;
  LogState log;
  ASSERT_FALSE(displayPass(net, {options, Edition::full(), canvas, trace, log}, 1));
  // The stroke in the graph accounts for every red pixel, so a firing disc drawn by mistake would
  // raise the count. In the same way the single black pixel below is B's dot and rules out a ring.
  EXPECT_EQ(count(canvas, clRed), Edition::full().graphFiredPixels);
  EXPECT_EQ(canvas.getPixel(19 + 35, 50), clBlack);
  EXPECT_EQ(count(canvas, clBlack), 1);
}

TEST(StepDisplay, MatrixAndNetViewTogether) {
  // Block at s = 10: interior x 201 … 210, y 21 … 49; ring centre (170, 20).
  // A fired or refractory cell shows both its block and its net-view glyph;
  // a resting cell only its block. The basic edition has no matrix view.
  struct Case {
    Cell cell;
    Colour blockColour;
    bool netGlyphWithMatrix;
  };
  const Case cases[] = {{placed(firedCell("A"), 0, 20), clRed, true},
                        {placed(refractoryCell("A"), 0, 20), clLime, true},
                        {placed(restingCell("A", 9.0), 0, 20), clBlue, false}};
  for (const Edition* edition : kEditions) {
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << edition->name << " case " << i);
      DrawnNet net(netOf({cases[i].cell}));
      Options options = netViewOptions(true);
      options.matrixView = true;
      options.matrixBlockSize = 10;
      Canvas canvas = blankCanvas();
      ASSERT_FALSE(show(net, options, *edition, canvas));
      const bool matrix = edition->hasMatrixView;
      // Comparing with `matrix` tests both directions: the block has its colour where the edition
      // has the matrix view, and must not have it where the edition lacks one.
      EXPECT_EQ(canvas.getPixel(205, 30) == cases[i].blockColour, matrix);
      int netViewPixels = 0;
      // The area lies inside the columns around the ring and ends before x = 201, so pixels of the
      // matrix block are not counted as a net view glyph.
      for (int y = 21; y < 40; ++y) {
        for (int x = 150; x < 190; ++x) netViewPixels += canvas.getPixel(x, y) != clWhite;
      }
      EXPECT_EQ(netViewPixels != 0, !matrix || cases[i].netGlyphWithMatrix);
      EXPECT_EQ(canvas.brushColour(), clWhite);
    }
  }
}

TEST(StepDisplay, MatrixRestingBlockSetsTheDrawnLevel) {
  // The potential 2 is raised by 2 to give q = 4, and the default threshold is 10. The block
  // records its level on the 28-step scale of the net view glyph, although no such glyph is drawn
  // here.
  DrawnNet net(netOf({placed(restingCell("A", 2.0), 0, 0)}));
  Options options;
  options.matrixView = true;
  options.matrixBlockSize = 10;
  Canvas canvas = blankCanvas();
  ASSERT_FALSE(show(net, options, Edition::full(), canvas));
  EXPECT_EQ(canvas.getPixel(5, 45), clBlue);    // q = 4: lower part
  EXPECT_EQ(canvas.getPixel(5, 30), clYellow);  // not above 5
  EXPECT_EQ(net.levels.cells[0], 11);           // Trunc(28 × 4 / 10)
}

// Cell C at (0, 0) with one connection to T; the glyph's midpoint is
// (50, 20) for T at (0, 10).
struct WeightCase {
  const char* what;
  const Edition* edition;
  Options options;
  Cell source;
  Cell target;
  double weight;
  // The level is put in as if an earlier step had drawn it, although the canvas is blank. Red at
  // the glyph therefore means that this very step drew something.
  std::int32_t levelBefore;
  std::int32_t levelAfter;
  bool redAtGlyph;  // at (50, 24), level 2 of the radius-6 fill
};

std::vector<WeightCase> weightCases() {
  const Cell c = placed(restingCell("C", 0.0, 1000.0), 0, 0);
  const Cell t = placed(restingCell("T", 0.0), 0, 10);
  Cell unplacedRow = c;
  unplacedRow.row = -1;
  Cell unplacedTarget = t;
  unplacedTarget.col = -1;
  Cell firedC = placed(firedCell("C"), 0, 0);
  const Options v = netViewOptions(false);
  const Options weights = netViewOptions(true);
  const Edition* full = &Edition::full();
  const Edition* basic = &Edition::basic();
  // The level is 12 × weight / threshold, at most 12: weight 5 of 10 gives 6, and weight 20 would
  // give 24 and is cut to 12. A case that draws no glyph keeps the level it had, as the negative
  // weight does with 3. Level 6 fills levels 0 to 5 and so reaches the tested level 2.
  return {
      {"weight 5 of threshold 10", full, weights, c, t, 5.0, 0, 6, true},
      {"weight above threshold", full, weights, c, t, 20.0, 0, 12, true},
      {"basic edition", basic, weights, c, t, 5.0, 0, 6, true},
      {"level unchanged: no redraw", full, weights, c, t, 5.0, 6, 6, false},
      {"negative weight", full, weights, c, t, -0.5, 3, 3, false},
      {"without option V", full, v, c, t, 5.0, 0, 0, false},
      {"source row unset", full, weights, unplacedRow, t, 5.0, 0, 0, false},
      {"target column unset", full, weights, c, unplacedTarget, 5.0, 0, 0, false},
      {"fired cell, full edition", full, weights, firedC, t, 5.0, 0, 0, false},
      {"fired cell, basic edition", basic, weights, firedC, t, 5.0, 0, 6, true},
  };
}

TEST(StepDisplay, WeightGlyphsOfOptionV) {
  for (const WeightCase& c : weightCases()) {
    SCOPED_TRACE(c.what);
    Connection connection;
    connection.target = 1;
    connection.weight = c.weight;
    // The connection lists stand in the order of the cells: the first belongs to the source and
    // holds the one connection, the second is T's and empty.
    DrawnNet net(Net({c.source, c.target}, {{connection}, {}}));
    net.levels.connectionLevels(net.net)[0] = c.levelBefore;
    Canvas canvas = blankCanvas();
    ASSERT_FALSE(show(net, c.options, *c.edition, canvas));
    EXPECT_EQ(net.levels.connectionLevels(net.net)[0], c.levelAfter);
    EXPECT_EQ(canvas.getPixel(50, 24) == clRed, c.redAtGlyph);
  }
}

TEST(StepDisplay, WeightGlyphsReadTheCellsAsTheyAreAtEachStep) {
  // T's threshold (10) shows weight 5 at level 6; a threshold of 20 halves
  // the level, and a target moved onto C's place has no glyph.
  Connection connection;
  connection.target = 1;
  connection.weight = 5.0;
  DrawnNet net(
      Net({placed(restingCell("C", 0.0, 1000.0), 0, 0), placed(restingCell("T", 0.0), 0, 10)},
          {{connection}, {}}));
  Canvas canvas = blankCanvas();
  ASSERT_FALSE(show(net, netViewOptions(true), Edition::full(), canvas));
  EXPECT_EQ(net.levels.connectionLevels(net.net)[0], 6);
  // The cell is changed in place, without resetting the levels. The next step must read the new
  // threshold: 12 × 5 / 20 = 3, a lowering from 6.
  net.net.cell(1).threshold = 20.0;
  ASSERT_FALSE(show(net, netViewOptions(true), Edition::full(), canvas));
  EXPECT_EQ(net.levels.connectionLevels(net.net)[0], 3);
  net.net.cell(1).threshold = 10.0;
  // With the threshold back at 10 a drawn glyph would record level 6 again. The level stays 3,
  // which shows that the connection was skipped because both cells now share one place.
  net.net.cell(1).col = 0;
  ASSERT_FALSE(show(net, netViewOptions(true), Edition::full(), canvas));
  EXPECT_EQ(net.levels.connectionLevels(net.net)[0], 3);
}

// Here the two cells share a place from the start, so the level never leaves its initial 0,
// although weight 5 of threshold 10 would otherwise give 6.
TEST(StepDisplay, ConnectionToTheSamePlaceHasNoGlyph) {
  Connection connection;
  connection.target = 1;
  connection.weight = 5.0;
  DrawnNet net(
      Net({placed(restingCell("C", 0.0, 1000.0), 3, 4), placed(restingCell("T", 0.0), 3, 4)},
          {{connection}, {}}));
  Canvas canvas = blankCanvas();
  ASSERT_FALSE(show(net, netViewOptions(true), Edition::full(), canvas));
  EXPECT_EQ(net.levels.connectionLevels(net.net)[0], 0);
}

TEST(StepDisplay, BasicEditionDrawsWeightGlyphBeforeTheStateGlyph) {
  // The midpoint (18, 20) lies inside the ring of C at (10, 20): the
  // refractory glyph drawn afterwards wipes the red fill.
  Connection connection;
  connection.target = 1;
  connection.weight = 5.0;
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    // C is centred at x = 10 and T at 2 × 8 + 10 = 26, which puts the midpoint at 18, only 8
    // pixels from C's centre.
    DrawnNet net(Net({placed(refractoryCell("C"), 0, 0), placed(restingCell("T", 0.0), 0, 2)},
                     {{connection}, {}}));
    Canvas canvas = blankCanvas();
    ASSERT_FALSE(show(net, netViewOptions(true), *edition, canvas));
    // The recorded level tells the editions apart where the picture cannot: level 6 means that the
    // weight glyph was drawn and then covered, level 0 that a refractory source got none.
    EXPECT_EQ(net.levels.connectionLevels(net.net)[0], edition->weightGlyphsForEveryClass ? 6 : 0);
    // Row 22 is level 20 + 6 - 22 = 4 of the weight glyph and would be red if that glyph were
    // drawn after the state glyph.
    EXPECT_NE(canvas.getPixel(18, 22), clRed);
  }
}

TEST(StepDisplay, GraphAndNetViewInOnePass) {
  Net net = netOf({placed(firedCell("A"), 4, 20), placed(restingCell("B", 1.0), 6, 20)});
  Options options = netViewOptions();
  options.graph = true;
  Canvas canvas = blankCanvas();
  TraceState trace;
  trace.traceRow = 10;
  LogState log;
  ASSERT_FALSE(displayPass(net, {options, Edition::full(), canvas, trace, log}, 1));
  EXPECT_EQ(canvas.getPixel(170, 92), clRed);    // firing disc of A around (170, 92)
  EXPECT_EQ(canvas.getPixel(8 + 1, 10), clRed);  // its stroke in the graph row
  // B's column starts 35 pixels after A's, and the dot of a cell that is not firing stands at x =
  // 19 of the first column, hence 54.
  EXPECT_EQ(canvas.getPixel(19 + 35, 10), clBlack);
  // The list position ends one past the last of the two cells.
  EXPECT_EQ(trace.cellIndex, 3);
}

// The glyph is wiped exactly when the count reaches 0 by the countdown, the
// net view is shown and the cell has a place.
TEST(StepDisplay, WipesTheGlyphWhenTheRefractoryTimeEnds) {
  struct Case {
    const char* what;
    bool netView;
    bool netViewWeights;
    std::int32_t col;
    std::int32_t countBefore;
    double potential;
    bool cleared;
  };
  const Case cases[] = {
      {"option v, last refractory step", true, false, 5, 1, 0.0, true},
      {"option V, last refractory step", false, true, 5, 1, 0.0, true},
      {"no net view", false, false, 5, 1, 0.0, false},
      {"no place", true, false, -1, 1, 0.0, false},
      {"still refractory", true, false, 5, 2, 0.0, false},
      {"fires with period 0", true, false, 5, 1, 10.0, false},
      {"resting", true, false, 5, 0, 0.0, false},
  };
  for (const Edition* edition : kEditions) {
    for (const Case& c : cases) {
      const std::string label = std::string(c.what) + ", " + std::string(edition->name);
      Cell cell = restingCell("Zel", c.potential);
      cell.refractoryPeriod = 0;
      cell.row = 3;
      cell.col = c.col;
      cell.refractoryCount = c.countBefore;
      Net net = netOf({cell});
      Options options;
      options.netView = c.netView;
      options.netViewWeights = c.netViewWeights;

      Canvas canvas(200, 200, testing::testFont());
      Canvas expected(200, 200, testing::testFont());
      // Both surfaces start out the same, with a red ground, a lime pen and a plain font. The wipe
      // has to set the black pen and the edition's font weight itself; if it relied on what it
      // found, the pictures would differ.
      for (Canvas* surface : {&canvas, &expected}) {
        surface->setBrushColour(clRed);
        surface->setPenColour(clRed);
        surface->rectangle(0, 0, 200, 200);
        surface->setBrushColour(clWhite);
        surface->setPenColour(clLime);
        surface->setFontBold(false);
      }
      if (c.cleared) {
        // Ring around (5 × 8 + 10, 3 × 18 + 20), label 2 pixels left per
        // character of the name.
        expected.setPenColour(clBlack);
        drawCircle(expected, 50, 74, 16);
        expected.setFontBold(edition->bold);
        expected.textOut(40, 66, "Zel");
      }

      StepDisplay display(options, *edition, canvas);
      // The display has to know the net before the update. updateCells then lists the cells whose
      // time has ended in `report`, and clearEndedRefractory works from that list, so the three
      // calls must keep this order.
      display.netLoaded(net);
      StepReport report;
      updateCells(net, StepSchedule(net), 0, report);
      display.clearEndedRefractory(net, report.refractoryEnded);
      EXPECT_EQ(display.levels().cells[0], 0) << label;
      int differing = 0;
      for (int y = 0; y < 200; ++y) {
        // The whole surface is compared, not just the glyph, so in the cases without a wipe a
        // single pixel touched anywhere fails the test.
        for (int x = 0; x < 200; ++x) differing += canvas.getPixel(x, y) != expected.getPixel(x, y);
      }
      EXPECT_EQ(differing, 0) << label;
    }
  }
}

}  // namespace
}  // namespace zellnetz
