// The matrix view's blocks and colours.
#include "views/matrix_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/test_support.h"
#include "views/cell_fixtures.h"
#include "views/golden_image.h"

namespace zellnetz {
namespace {

using testing::firedCell;
using testing::placed;
using testing::refractoryCell;
using testing::restingCell;

Canvas blankCanvas() { return Canvas(120, 90, testing::testFont()); }

// The colour of every pixel in rows y0 … y1 and columns x0 … x1 (inclusive).
void expectArea(const Canvas& canvas, int x0, int y0, int x1, int y1, Colour colour) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      ASSERT_EQ(canvas.getPixel(x, y), colour) << "at (" << x << ", " << y << ")";
    }
  }
}

// Pixels set anywhere outside rows y0 … y1, columns x0 … x1.
bool anythingOutside(const Canvas& canvas, int x0, int y0, int x1, int y1) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      if (!inside && canvas.getPixel(x, y) != clWhite) return true;
    }
  }
  return false;
}

TEST(MatrixView, GridEdgesOfBlockAtOrigin) {
  struct Case {
    bool onClick;
    int topEdgeEnd;  // last column of the top edge
  };
  for (const Case c : {Case{false, 10}, Case{true, 9}}) {
    SCOPED_TRACE(c.onClick);
    Canvas canvas = blankCanvas();
    canvas.setPenColour(clRed);
    drawMatrixGridEdges(canvas, placed(restingCell("A", 0.0), 0, 0), 10, c.onClick);
    expectArea(canvas, 0, 20, c.topEdgeEnd, 20, clBlack);
    expectArea(canvas, 0, 20, 0, 49, clBlack);
    EXPECT_EQ(canvas.getPixel(c.topEdgeEnd + 1, 20), clWhite);
    EXPECT_EQ(canvas.getPixel(0, 50), clWhite);
    EXPECT_FALSE(anythingOutside(canvas, 0, 20, c.topEdgeEnd, 49));
    EXPECT_EQ(canvas.getPixel(1, 21), clWhite);
  }
}

TEST(MatrixView, GridEdgesAtRowAndColumn) {
  Canvas canvas = blankCanvas();
  drawMatrixGridEdges(canvas, placed(restingCell("A", 0.0), 2, 3), 5, false);
  // Top-left corner (15, 30): top edge 15 … 20, left edge 30 … 44.
  expectArea(canvas, 15, 30, 20, 30, clBlack);
  expectArea(canvas, 15, 30, 15, 44, clBlack);
  EXPECT_EQ(canvas.getPixel(21, 30), clWhite);
  EXPECT_EQ(canvas.getPixel(15, 45), clWhite);
  EXPECT_EQ(canvas.getPixel(14, 30), clWhite);
}

TEST(MatrixView, InteriorByState) {
  struct Case {
    Cell cell;
    Colour colour;
  };
  const Case cases[] = {
      {firedCell("A"), clRed},
      {refractoryCell("A"), clLime},
      {restingCell("A", 100.0), clBlue},  // both blue parts cover it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    Canvas canvas = blankCanvas();
    drawMatrixBlock(canvas, placed(c.cell, 0, 0), 10);
    expectArea(canvas, 1, 21, 10, 49, c.colour);
    EXPECT_FALSE(anythingOutside(canvas, 1, 21, 10, 49));
    EXPECT_EQ(canvas.penColour(), clBlack);
    EXPECT_EQ(canvas.brushColour(), clWhite);
  }
}

TEST(MatrixView, RestingBlockBlueParts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double threshold;
    double potential;
    bool lowerBlue;  // rows 41 … 49 (row 40 belongs to both parts)
    bool upperBlue;  // rows 21 … 39
  };
  const Case cases[] = {
      {10.0, 0.0, false, false},    // q = 2
      {10.0, 2.0, true, false},     // q = 4
      {10.0, 4.0, true, true},      // q = 6 > 5
      {10.0, 3.0, true, false},     // q = 5, not above 5
      {4.0, 0.5, false, true},      // q = 2.5 > Trunc(2)
      {5.0, 0.5, false, true},      // q = 2.5 > Trunc(2.5) = 2
      {10.0, -7.0, false, false},   // held at 0
      {10.0, 50.0, true, true},     // held at the threshold
      {10.0, nan, false, false},    // shown as 0
      {10.0, inf, true, true},      //
      {0.0, 5.0, false, true},      // held at 0: q = 2 > 0
      {-1.0, 0.0, false, true},     // unset: q = 1 > Trunc(-0.5) = 0
      {1e300, 1e299, true, false},  //
      {nan, 1.0, false, false},     // q = 3: lower not above 3; NaN compares false
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "threshold " << c.threshold << " potential " << c.potential);
    Canvas canvas = blankCanvas();
    drawMatrixBlock(canvas, placed(restingCell("A", c.potential, c.threshold), 0, 0), 10);
    expectArea(canvas, 1, 41, 10, 49, c.lowerBlue ? clBlue : clYellow);
    expectArea(canvas, 1, 21, 10, 39, c.upperBlue ? clBlue : clYellow);
    expectArea(canvas, 1, 40, 10, 40, c.lowerBlue || c.upperBlue ? clBlue : clYellow);
    EXPECT_FALSE(anythingOutside(canvas, 1, 21, 10, 49));
  }
}

TEST(MatrixView, BlockSizeOneIsOneColumnTwoRows) {
  Canvas canvas = blankCanvas();
  drawMatrixGridEdges(canvas, placed(firedCell("A"), 4, 7), 1, false);
  drawMatrixBlock(canvas, placed(firedCell("A"), 4, 7), 1);
  // Corner (7, 24): top edge x 7 … 8, left edge y 24 … 26, interior x 8, y 25 … 26.
  expectArea(canvas, 7, 24, 8, 24, clBlack);
  expectArea(canvas, 7, 25, 7, 26, clBlack);
  expectArea(canvas, 8, 25, 8, 26, clRed);
  EXPECT_FALSE(anythingOutside(canvas, 7, 24, 8, 26));
}

TEST(MatrixView, FarGridPositionsDrawNothingAndStayDefined) {
  const int far[] = {2147483647, -2147483647 - 1, 100000};
  for (const int position : far) {
    Canvas canvas = blankCanvas();
    const Cell cell = placed(restingCell("A", 5.0), position, position);
    drawMatrixGridEdges(canvas, cell, 2147483647, false);
    drawMatrixBlock(canvas, cell, 2147483647);
    EXPECT_FALSE(anythingOutside(canvas, 0, 0, -1, -1)) << position;
  }
}

TEST(MatrixView, NeighbourBlocksOverlapByOneColumn) {
  Canvas canvas = blankCanvas();
  const Cell left = placed(firedCell("A"), 0, 0);
  const Cell right = placed(refractoryCell("B"), 0, 1);
  for (const Cell* cell : {&right, &left}) drawMatrixGridEdges(canvas, *cell, 10, false);
  for (const Cell* cell : {&right, &left}) drawMatrixBlock(canvas, *cell, 10);
  // The left block's interior reaches into the right block's left edge.
  expectArea(canvas, 10, 21, 10, 49, clRed);
  expectArea(canvas, 11, 21, 20, 49, clLime);
  EXPECT_EQ(canvas.getPixel(10, 20), clBlack);
}

// matrix_full.png, checked by hand at three times the size: A and H solid
// red, B and I lime (I one grid row lower), C and J all yellow, D blue only in
// its lower third, E and G all blue, F blue only in its upper two thirds
// (threshold 4); every block has its black top and left edge.
TEST(MatrixView, Golden) {
  Canvas canvas(200, 120, testing::testFont());
  const Cell cells[] = {
      placed(firedCell("A"), 0, 0),        placed(refractoryCell("B"), 0, 2),
      placed(restingCell("C", 0.0), 0, 4), placed(restingCell("D", 2.0), 0, 6),
      placed(restingCell("E", 4.0), 0, 8), placed(restingCell("F", 0.5, 4.0), 0, 10),
      placed(restingCell("G", 9.0), 4, 1), placed(firedCell("H"), 4, 3),
      placed(refractoryCell("I"), 5, 5),   placed(restingCell("J", -3.0), 4, 7),
  };
  for (const Cell& cell : cells) drawMatrixGridEdges(canvas, cell, 12, false);
  for (const Cell& cell : cells) drawMatrixBlock(canvas, cell, 12);
  EXPECT_EQ(testing::compareWithGolden(canvas, "matrix_full"), "");
}

}  // namespace
}  // namespace zellnetz
