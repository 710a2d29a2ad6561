// The net view: layout, glyphs, connections and levels.
#include "views/net_view.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "views/canvas.h"
#include "views/png_writer.h"
#include "views/primitives.h"

namespace zellnetz {
namespace {

using testing::testFont;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Cell cellAt(std::string name, int row, int col, double threshold = 10.0) {
  Cell cell;
  cell.name = std::move(name);
  cell.row = row;
  cell.col = col;
  cell.threshold = threshold;
  cell.refractoryPeriod = 3;
  return cell;
}

Connection connectionTo(std::int32_t target, double weight, double initialWeight) {
  Connection connection;
  connection.target = target;
  connection.weight = weight;
  connection.initialWeight = initialWeight;
  return connection;
}

bool sameCanvas(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
    }
  }
  return true;
}

int countInBox(const Canvas& canvas, Colour colour, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += canvas.getPixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST(NetViewLayout, CentresAndLabels) {
  struct Case {
    const char* name;
    int row, col;
    int cx, cy, labelX, labelY;
  };
  const Case cases[] = {
      {"A", 0, 0, 10, 20, 4, 12},
      {"abc", 2, 5, 50, 56, 40, 48},
      {"Zelle1", 3, 10, 90, 74, 74, 66},
      // Without a column the connection lines start at x = 2.
      {"x", 1, -1, 2, 38, -4, 30},
      {"y", -1, 4, 42, 2, 36, -6},
  };
  for (const Case& c : cases) {
    const Cell cell = cellAt(c.name, c.row, c.col);
    EXPECT_EQ(cellCentreX(cell), c.cx) << c.name;
    EXPECT_EQ(cellCentreY(cell), c.cy) << c.name;
    EXPECT_EQ(cellLabelX(cell), c.labelX) << c.name;
    EXPECT_EQ(cellLabelY(cell), c.labelY) << c.name;
  }
}

TEST(NetViewLayout, FarPositionsStayOffTheWindowWithoutOverflow) {
  const Cell far = cellAt("far", INT_MAX, INT_MAX);
  EXPECT_EQ(cellCentreX(far), INT_MAX);
  EXPECT_EQ(cellCentreY(far), INT_MAX);
  const Cell near = cellAt("near", INT_MIN, INT_MIN);
  EXPECT_EQ(cellCentreX(near), INT_MIN);
  EXPECT_EQ(connectionMidpoint(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(connectionMidpoint(INT_MIN, INT_MAX), 0);
  EXPECT_EQ(connectionMidpoint(-7, 0), -3);
}

TEST(NetViewLevels, PotentialLevel) {
  struct Case {
    double threshold, potential;
    std::int32_t level;
  };
  const Case cases[] = {
      {100, -5, 0},
      {100, 50, 14},
      {100, 150, 28},
      {100, 0, 0},
      {10, 5, 19},
      // Above the full disc: 28 · 12 / 10 = 33 is shown as the full disc.
      {10, 10, 29},
      {0, 5, 29},      // division by zero: +inf, the full disc
      {-1, 5, 0},      // unset threshold: a negative level, empty
      {-50, -80, 26},  // both negative: p = -50, 28 · -48 / -50
      {100, kNaN, 0},
      {kNaN, 5, 0},
      {100, kInf, 28},
      {100, -kInf, 0},
      {kInf, 5, 0},
      {1e-300, 1e300, 29},
  };
  for (const Case& c : cases) {
    Cell cell = cellAt("c", 0, 0, c.threshold);
    cell.potential = c.potential;
    EXPECT_EQ(potentialLevel(cell), c.level) << c.threshold << " " << c.potential;
  }
}

TEST(NetViewLevels, WeightLevel) {
  struct Case {
    double weight, threshold;
    std::int32_t level;
  };
  const Case cases[] = {
      {5, 10, 6},  {20, 10, 12},  {10, 10, 12},        {4, 10, 4},     {8, 10, 9},
      {0, 10, 0},  {-3, 10, 0},   {5, 0, 0},           {-5, 0, 0},     {0, 0, 0},
      {5, -1, 12}, {kNaN, 10, 0}, {1e308, 1e-308, 12}, {kInf, 10, 12}, {3, kNaN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weightLevel(c.weight, cellAt("t", 0, 0, c.threshold)), c.level)
        << c.weight << " " << c.threshold;
  }
}

// Two cells side by side and one connection from the first to the second,
// with the levels the view last drew of them.
struct PairNet {
  explicit PairNet(double weight, double initialWeight) {
    std::vector<Cell> cells{cellAt("A", 1, 2), cellAt("B", 1, 10)};
    std::vector<std::vector<Connection>> outputs{{connectionTo(1, weight, initialWeight)}, {}};
    net = Net(std::move(cells), outputs);
    levels.reset(net);
  }
  std::int32_t& connectionLevel() { return levels.connectionLevels(net)[0]; }
  Net net;
  DrawnLevels levels;
};

// The whole view of a newly loaded net: every drawn level 0.
void drawInitial(const Net& net, const Options& options, const Edition& edition, Canvas& canvas) {
  DrawnLevels levels;
  levels.reset(net);
  drawNetViewInitial(net, {options, edition, canvas}, levels);
}
void drawWhole(const Net& net, const Options& options, const Edition& edition, Canvas& canvas,
               bool onClick) {
  DrawnLevels levels;
  levels.reset(net);
  drawNetView(net, {options, edition, canvas}, levels, onClick);
}

TEST(NetView, ShownWeightDependsOnOccasionAndOptionV) {
  struct Case {
    bool initial;
    bool optionV;
    std::int32_t drawnLevel;
  };
  // Weight 8, initial weight 4, target threshold 10.
  const Case cases[] = {{true, false, 9}, {true, true, 9}, {false, false, 4}, {false, true, 9}};
  for (const Case& c : cases) {
    PairNet pair(8, 4);
    Options options;
    options.netView = !c.optionV;
    options.netViewWeights = c.optionV;
    Canvas canvas(120, 60, testFont());
    if (c.initial) {
      drawNetViewInitial(pair.net, {options, Edition::full(), canvas}, pair.levels);
    } else {
      drawNetView(pair.net, {options, Edition::full(), canvas}, pair.levels, false);
    }
    EXPECT_EQ(pair.connectionLevel(), c.drawnLevel) << c.initial << c.optionV;
  }
}

TEST(NetView, WeightGlyphAtTheMidpointFilledToTheWeightLevel) {
  PairNet pair(10, 10);  // full weight: level 12, the whole radius-6 disc
  Options options;
  options.netView = true;
  Canvas canvas(120, 60, testFont());
  drawWhole(pair.net, options, Edition::full(), canvas, false);
  // Centres (26, 38) and (90, 38): midpoint (58, 38).
  EXPECT_EQ(canvas.getPixel(58, 38), clRed);
  EXPECT_EQ(canvas.getPixel(52, 38), clRed);  // widest chord: x - 6 …
  EXPECT_EQ(canvas.getPixel(63, 38), clRed);  // … x + 5
  // Level 1 (row 43) has the half-width 3: x 55 … 60.
  EXPECT_EQ(canvas.getPixel(55, 43), clRed);
  EXPECT_EQ(canvas.getPixel(60, 43), clRed);
  EXPECT_NE(canvas.getPixel(61, 43), clRed);
  EXPECT_EQ(canvas.getPixel(51, 38), clBlack);  // the radius-7 ring
  EXPECT_EQ(canvas.getPixel(64, 38), clBlack);
  // Solid half at the owner (x 43 … 50 outside the rings), dotted toward
  // the target (x 65 … 73).
  EXPECT_EQ(countInBox(canvas, clBlack, 43, 38, 51, 39), 8);
  const int dotted = countInBox(canvas, clBlack, 66, 38, 74, 39);
  EXPECT_GT(dotted, 0);
  EXPECT_LT(dotted, 8);
}

TEST(NetView, NegativeWeightShowsTheMarkAndKeepsTheDrawnLevel) {
  PairNet pair(-0.5, -0.5);
  pair.connectionLevel() = 7;
  Options options;
  options.netView = true;
  Canvas canvas(120, 60, testFont());
  drawNetView(pair.net, {options, Edition::full(), canvas}, pair.levels, false);
  EXPECT_EQ(pair.connectionLevel(), 7);
  EXPECT_EQ(countInBox(canvas, clRed, 0, 0, 120, 60), 0);
  // The mark's top-left corner is at the midpoint (58, 38): its box is
  // opaque white apart from the letter, and the line shows left of it.
  EXPECT_GT(countInBox(canvas, clBlack, 58, 38, 58 + canvas.textWidth("n"), 52), 0);
  EXPECT_EQ(canvas.getPixel(52, 38), clBlack);
}

TEST(NetView, ConnectionsWithoutTargetAreSkipped) {
  std::vector<Cell> cells{cellAt("A", 1, 2), cellAt("B", 1, 10)};
  Net withMissing(cells, {{connectionTo(kNoCell, 5, 5), connectionTo(1, 5, 5)}, {}});
  Net without(cells, {{connectionTo(1, 5, 5)}, {}});
  Options options;
  options.netView = true;
  Canvas drawn(120, 60, testFont());
  Canvas expected(120, 60, testFont());
  drawInitial(withMissing, options, Edition::full(), drawn);
  drawWhole(withMissing, options, Edition::full(), drawn, true);
  drawInitial(without, options, Edition::full(), expected);
  drawWhole(without, options, Edition::full(), expected, true);
  EXPECT_TRUE(sameCanvas(drawn, expected));
}

TEST(NetView, UnplacedCellsFollowTheRowAndColumnRules) {
  // "A" has a row but no column: no ring, but its line leaves (2, 38).
  // "B" has a column but no row: a ring at (90, 2), no line leads to it.
  std::vector<Cell> cells{cellAt("A", 1, -1), cellAt("B", -1, 10), cellAt("C", 1, 6)};
  Net net(cells, {{connectionTo(2, 5, 5)}, {connectionTo(2, 5, 5)}, {connectionTo(1, 5, 5)}});
  Options options;
  options.netView = true;
  Canvas canvas(120, 60, testFont());
  DrawnLevels levels;
  levels.reset(net);
  drawNetView(net, {options, Edition::full(), canvas}, levels, false);
  EXPECT_EQ(canvas.getPixel(2, 38), clBlack);  // start of A's line
  EXPECT_EQ(canvas.getPixel(3, 38), clBlack);
  EXPECT_EQ(canvas.getPixel(2, 22), clWhite);  // no ring of A (would span rows 22 … 53)
  EXPECT_EQ(levels.connections[0], 6);         // A → C drawn
  EXPECT_EQ(levels.connections[1], 0);         // B has no row: no line
  EXPECT_EQ(levels.connections[2], 0);         // C → B: B has no row
  EXPECT_EQ(canvas.getPixel(74, 2), clBlack);  // B's ring, left edge at cx - 16
}

TEST(NetView, StateGlyphs) {
  struct Case {
    std::int32_t refractoryCount;
    double potential;
    Colour centre;
    Colour leftEdge;  // widest row of the radius-14 disc
    bool labelled;
  };
  const Case cases[] = {
      {0, 10, clBlue, clBlue, true},    // resting at the threshold: full blue disc
      {-2, 0, clWhite, clWhite, true},  // resting, potential 0: level 5, low fill
      {3, 0, clRed, clRed, false},      // fired: refractoryCount = refractoryPeriod
      {1, 0, clWhite, clLime, false},   // refractory: lime outline, hatch over white
  };
  for (const Case& c : cases) {
    Cell cell = cellAt("Q", 1, 4);
    cell.refractoryCount = c.refractoryCount;
    cell.potential = c.potential;
    Net net({cell}, {{}});
    Options options;
    options.netView = true;
    Canvas canvas(80, 60, testFont());
    drawWhole(net, options, Edition::full(), canvas, false);
    const int cx = 42, cy = 38;
    // The label "Q" sits at (cx - 6 - 2, cy - 8) in black on white.
    const int labelBlack = countInBox(canvas, clBlack, cx - 8, cy - 8, cx + 2, cy + 6);
    EXPECT_EQ(labelBlack > 0, c.labelled) << c.refractoryCount;
    EXPECT_EQ(canvas.getPixel(cx + 6, cy + 6), c.centre) << c.refractoryCount;
    EXPECT_EQ(canvas.getPixel(cx - 14, cy), c.leftEdge) << c.refractoryCount;
    EXPECT_EQ(countInBox(canvas, clLime, 0, 0, 80, 60) > 0, c.leftEdge == clLime);
    EXPECT_EQ(canvas.getPixel(cx - 16, cy), clBlack);  // the ring
    EXPECT_EQ(canvas.brushColour(), clWhite);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::Solid);
  }
}

TEST(NetView, BoldOnlyInTheFullEdition) {
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    PairNet pair(-1, -1);
    Options options;
    options.netView = true;
    Canvas canvas(120, 60, testFont());
    drawInitial(pair.net, options, *edition, canvas);
    EXPECT_EQ(canvas.fontBold(), edition->bold) << edition->name;
  }
}

TEST(NetView, MatrixOptionDrawsTheMatrixViewOnlyWhereTheEditionHasIt) {
  PairNet pair(5, 5);
  Options netOptions;
  netOptions.netView = true;
  Options matrixOptions;
  matrixOptions.matrixView = true;
  matrixOptions.matrixBlockSize = 6;

  Canvas basicNet(120, 60, testFont()), basicMatrix(120, 60, testFont());
  drawWhole(pair.net, netOptions, Edition::basic(), basicNet, false);
  drawWhole(pair.net, matrixOptions, Edition::basic(), basicMatrix, false);
  EXPECT_TRUE(sameCanvas(basicNet, basicMatrix));

  Canvas fullNet(120, 60, testFont()), fullMatrix(120, 60, testFont());
  drawWhole(pair.net, netOptions, Edition::full(), fullNet, false);
  drawWhole(pair.net, matrixOptions, Edition::full(), fullMatrix, false);
  EXPECT_FALSE(sameCanvas(fullNet, fullMatrix));
  EXPECT_EQ(countInBox(fullMatrix, clRed, 0, 0, 120, 60), 0);  // no weight glyphs
}

// A small net with every glyph: resting cells at several levels, a fired
// and a refractory cell, weight glyphs, a negative weight, a self-loop, a
// label with a Latin-1 letter, and a connection without a target.
Net goldenNet() {
  std::vector<Cell> cells{cellAt("A", 1, 2),           cellAt("Bx", 1, 10),  cellAt("Cyz", 4, 6),
                          cellAt("D\xC4", 4, 14, 100), cellAt("E", 7, 2, 0), cellAt("Fg", 7, 12)};
  cells[0].potential = 5;
  cells[1].refractoryCount = 3;
  cells[2].refractoryCount = 1;
  cells[3].potential = 50;
  cells[4].potential = 1;
  cells[5].potential = -4;
  std::vector<std::vector<Connection>> outputs{
      {connectionTo(1, 5, 5), connectionTo(0, 3, 3)},         {connectionTo(3, -0.5, 1)},
      {connectionTo(0, 20, 20), connectionTo(5, 2, 2)},       {connectionTo(2, 8, 4)},
      {connectionTo(kNoCell, 5, 5), connectionTo(5, 10, 10)}, {connectionTo(4, 7, -3)},
  };
  return Net(std::move(cells), outputs);
}

void expectMatchesGolden(const Canvas& canvas, const std::string& name) {
  const std::string goldenPath = testing::fixture("views/" + name + ".png").string();
  const std::string actualPath = (testing::binaryDir() / (name + ".actual.png")).string();
  const std::optional<PngPicture> golden = readPng(goldenPath);
  bool same = golden && golden->width == canvas.width() && golden->height == canvas.height();
  for (int y = 0; same && y < canvas.height(); ++y) {
    for (int x = 0; same && x < canvas.width(); ++x) {
      same = golden->at(x, y) == canvas.getPixel(x, y);
    }
  }
  if (!same) {
    EXPECT_FALSE(savePng(canvas, actualPath));
    ADD_FAILURE() << "picture differs from " << goldenPath << "; see " << actualPath;
  }
}

// net_view_full/basic.png, checked by hand at three times the size: A two
// thirds blue with its label and a self-loop ring to its upper left; Bx a
// solid red disc without label (fired); Cyz hatched lime (refractory); DÄ
// blue in its lower half with the Latin-1 label; E all blue (threshold 0);
// Fg a thin blue floor (a negative potential shows as 0). Weight glyphs:
// A→Bx about half red, Cyz→A full, Cyz→Fg and DÄ→Cyz low; Bx→DÄ an "n"
// (negative weight); E→Fg shows empty because Fg→E, drawn later at the same
// midpoint, shows its negative initial weight. Lines run solid from the
// owner, dotted to the target. The basic edition differs only in the font.
TEST(NetViewGolden, RepaintOfASmallNet) {
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    Net net = goldenNet();
    Options options;
    options.netView = true;
    Canvas canvas(150, 170, testFont());
    drawInitial(net, options, *edition, canvas);
    drawWhole(net, options, *edition, canvas, false);
    expectMatchesGolden(canvas, std::string("net_view_") + std::string(edition->name));
  }
}

}  // namespace
}  // namespace zellnetz
