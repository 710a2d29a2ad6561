// The canvas's surface operations, pixel by pixel.
#include "views/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <tuple>
#include <utility>

#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::testFont;
using Pixels = std::set<std::pair<int, int>>;

// Checks Canvas by drawing on small surfaces and reading the result back pixel by pixel. pixelsIn
// gathers the coordinates that have one colour, so tests can compare shapes as sets and count
// their sizes. The clipping tests draw a figure on a large canvas and again, shifted by the
// window's origin, on a small one, and expectWindowOf compares the two. Other tests go to the ends
// of the int range or watch the revision counter.
Pixels pixelsIn(const Canvas& canvas, Colour colour) {
  Pixels found;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.getPixel(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

// Pen and brush get the same colour because rectangle draws its border with the pen and its inside
// with the brush. Afterwards the pen is black and the brush white, whatever they were before. The
// brush style is not touched, so call this while the brush is still solid and set another style or
// colour later.
void paintBackground(Canvas& canvas, Colour colour) {
  canvas.setPenColour(colour);
  canvas.setBrushColour(colour);
  canvas.rectangle(0, 0, canvas.width(), canvas.height());
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
}

// The small canvas shows the part of the large one that starts at (ox, oy):
// what is drawn on the small one at (x - ox, y - oy), clipped at its edges,
// was drawn on the large one at (x, y) without clipping.
void expectWindowOf(const Canvas& small, const Canvas& large, int ox, int oy) {
  // The window must lie inside the large canvas: columns 60 to 99 of 160 and rows 52 to 81 of 130.
  // ASSERT leaves this helper at the first difference, but the calling test runs on unless it
  // checks for a fatal failure itself.
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      ASSERT_EQ(small.getPixel(x, y), large.getPixel(x + ox, y + oy)) << x << "," << y;
    }
  }
}

// The surface's edges, crossed from all sides: the window of 40 × 30 pixels
// at (60, 52) on a 160 × 130 canvas.
constexpr int kWindowX = 60;
// 60 + 52 is a multiple of 8, so the hatch lines fall alike on both.
constexpr int kWindowY = 52;

Canvas smallWindow() { return Canvas(40, 30, testFont()); }
Canvas largeCanvas() { return Canvas(160, 130, testFont()); }

TEST(Canvas, StartsWhiteWithTheStateOfANewWindow) {
  Canvas canvas(30, 20, testFont());
  EXPECT_EQ(pixelsIn(canvas, clWhite).size(), 30u * 20u);
  EXPECT_EQ(canvas.penColour(), clBlack);
  EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
  EXPECT_EQ(canvas.brushColour(), clWhite);
  EXPECT_EQ(canvas.brushStyle(), BrushStyle::Solid);
  EXPECT_EQ(canvas.fontColour(), clBlack);
  EXPECT_FALSE(canvas.fontBold());
}

TEST(Canvas, PixelsOutsideAreClippedAndReadAsEmpty) {
  Canvas canvas(10, 10, testFont());
  // Covers one step beyond each of the four edges, then both ends of the int range at once.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {INT_MIN, INT_MAX}}) {
    canvas.setPixel(x, y, clRed);
    EXPECT_FALSE(canvas.getPixel(x, y).has_value()) << x << "," << y;
  }
  // A write that slipped past the check could land elsewhere: in a buffer stored row by row, (10,
  // 0) would be the first pixel of row 1.
  EXPECT_TRUE(pixelsIn(canvas, clRed).empty());
  canvas.setPixel(9, 9, clRed);
  EXPECT_EQ(canvas.getPixel(9, 9), clRed);
}

TEST(Canvas, ResizeKeepsWhatFitsAndAddsWhite) {
  Canvas canvas(10, 10, testFont());
  canvas.setPixel(2, 3, clRed);
  canvas.setPixel(8, 8, clBlue);
  canvas.resize(20, 5);
  EXPECT_EQ(canvas.width(), 20);
  EXPECT_EQ(canvas.height(), 5);
  // The pixel must keep its coordinates although the row length changes. Stored row by row, (2, 3)
  // is element 32 at width 10, but element 32 at width 20 would be (12, 1).
  EXPECT_EQ(pixelsIn(canvas, clRed), (Pixels{{2, 3}}));
  // Row 8 is below the new height of 5, so the blue pixel is gone.
  EXPECT_TRUE(pixelsIn(canvas, clBlue).empty());
  EXPECT_EQ(pixelsIn(canvas, clWhite).size(), 20u * 5u - 1u);
}

TEST(CanvasLine, EndPointExcludedAndOnePixelPerStep) {
  struct Case {
    int x0, y0, x1, y1;
  };
  // Directions come in opposite pairs, since leaving out the end point makes a line and its
  // reverse different sets of pixels. The slopes cover level, upright, exactly diagonal, shallow
  // and steep lines.
  const Case cases[] = {
      {10, 10, 20, 10}, {20, 10, 10, 10}, {10, 10, 10, 25}, {10, 25, 10, 10}, {5, 5, 25, 25},
      {25, 5, 5, 25},   {3, 4, 29, 11},   {29, 11, 3, 4},   {7, 2, 12, 28},   {12, 28, 7, 2},
  };
  for (const Case& c : cases) {
    Canvas canvas(32, 32, testFont());
    canvas.moveTo(c.x0, c.y0);
    canvas.lineTo(c.x1, c.y1);
    const Pixels line = pixelsIn(canvas, clBlack);
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    // The longer axis sets the pixel count: from (3, 4) to (29, 11) it is max(26, 7) = 26, with
    // the start drawn and the end left out.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(line.size(), static_cast<std::size_t>(steps));
    EXPECT_TRUE(line.count({c.x0, c.y0}));
    EXPECT_FALSE(line.count({c.x1, c.y1}));
    // Every pixel lies within half a pixel of the ideal line, measured
    // across the major axis.
    for (auto [x, y] : line) {
      // Dividing by the longer difference avoids a division by zero for level and upright lines.
      // On the line from (3, 4) to (29, 11), the ideal y at x = 16 is 4 + 7 * 13 / 26 = 7.5, so
      // both 7 and 8 pass.
      const double across = std::abs(dx) >= std::abs(dy)
                                ? y - (c.y0 + double(dy) * (x - c.x0) / dx)
                                : x - (c.x0 + double(dx) * (y - c.y0) / dy);
      EXPECT_LE(std::abs(across), 0.5) << x << "," << y;
    }
    EXPECT_EQ(canvas.currentX(), c.x1);
    EXPECT_EQ(canvas.currentY(), c.y1);
  }
}

TEST(CanvasLine, DottedPenDrawsPartOfTheSolidLine) {
  Canvas solid(40, 40, testFont()), dotted(40, 40, testFont());
  solid.moveTo(2, 30);
  solid.lineTo(37, 3);
  dotted.setPenStyle(PenStyle::Dot);
  dotted.moveTo(2, 30);
  dotted.lineTo(37, 3);
  const Pixels all = pixelsIn(solid, clBlack);
  const Pixels dots = pixelsIn(dotted, clBlack);
  // The pattern begins with a drawn pixel at the start point.
  EXPECT_TRUE(dots.count({2, 30}));
  // The solid line has 35 pixels, so integer division gives the bounds 11 and 23: between 12 and
  // 22 dots pass.
  EXPECT_GT(dots.size(), all.size() / 3);
  EXPECT_LT(dots.size(), all.size() * 2 / 3);
  for (const auto& p : dots) EXPECT_TRUE(all.count(p));
}

TEST(CanvasLine, HugeEndPointsAreClippedQuickly) {
  Canvas canvas(50, 50, testFont());
  canvas.moveTo(INT_MIN, INT_MIN);
  // Both differences are 2^32 - 1, which does not fit in an int, and walking that many steps to
  // reach 50 visible pixels would take far too long.
  canvas.lineTo(INT_MAX, INT_MAX);
  // Slope (2^32 - 1) / (2^32 - 1): the pixels (k, k).
  EXPECT_EQ(pixelsIn(canvas, clBlack).size(), 50u);
  EXPECT_EQ(canvas.getPixel(17, 17), clBlack);
  // Runs from right to left, so the clipped part has to be found with a negative step as well.
  canvas.moveTo(INT_MAX, 10);
  canvas.lineTo(INT_MIN, 10);
  EXPECT_EQ(canvas.getPixel(0, 10), clBlack);
  EXPECT_EQ(canvas.getPixel(49, 10), clBlack);
}

TEST(CanvasLine, ClippedLinesKeepThePixelsOfTheWholeLine) {
  struct Case {
    int x0, y0, x1, y1;  // on the large canvas
  };
  // Some lines cross the window, some end inside it and some pass just beside it: column 100 is
  // the first one to its right. In {0, 60, 159, 62} y changes by 2 over 159 steps, so a line
  // computed afresh from the window's edge would change rows at the wrong columns.
  const Case cases[] = {
      {10, 60, 150, 70}, {150, 75, 10, 52}, {70, 5, 90, 125},  {95, 120, 62, 3},
      {0, 0, 159, 129},  {159, 0, 0, 129},  {30, 40, 110, 95}, {61, 51, 99, 79},
      {20, 64, 140, 64}, {75, 10, 75, 120}, {40, 49, 120, 49}, {100, 10, 100, 120},
      {5, 100, 155, 30}, {64, 0, 66, 129},  {0, 60, 159, 62},  {120, 79, 59, 50},
  };
  // With the dotted pen the pattern must also run on from the real start of the line, even when
  // that start is cut off.
  for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1
                                        << " dotted " << (style == PenStyle::Dot));
      Canvas large = largeCanvas();
      Canvas small = smallWindow();
      large.setPenStyle(style);
      small.setPenStyle(style);
      large.moveTo(c.x0, c.y0);
      large.lineTo(c.x1, c.y1);
      small.moveTo(c.x0 - kWindowX, c.y0 - kWindowY);
      small.lineTo(c.x1 - kWindowX, c.y1 - kWindowY);
      expectWindowOf(small, large, kWindowX, kWindowY);
      // The position moves to the requested end, not to the last visible pixel: for the first case
      // that is (90, 18), outside the 40 × 30 window.
      EXPECT_EQ(small.currentX(), c.x1 - kWindowX);
      EXPECT_EQ(small.currentY(), c.y1 - kWindowY);
    }
  }
}

// Many lines from all around the window, most of them passing beside it:
// the window keeps exactly the pixels of the whole lines.
TEST(CanvasLine, RandomLinesAroundTheWindowKeepThePixelsOfTheWholeLines) {
  // The fixed seed repeats the same sequence of lines on each run with the same standard library.
  std::mt19937 random(23);
  // The ranges match the large canvas, so the reference line itself is not clipped.
  std::uniform_int_distribution<int> x(0, 159);
  std::uniform_int_distribution<int> y(0, 129);
  for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (int k = 0; k < 3000; ++k) {
      const int x0 = x(random);
      const int y0 = y(random);
      const int x1 = x(random);
      const int y1 = y(random);
      // Each line alone, so that no later line hides a wrong pixel.
      Canvas lineLarge = largeCanvas();
      Canvas lineSmall = smallWindow();
      for (auto [canvas, dx, dy] :
           {std::tuple{&lineLarge, 0, 0}, std::tuple{&lineSmall, kWindowX, kWindowY}}) {
        canvas->setPenStyle(style);
        canvas->moveTo(x0 - dx, y0 - dy);
        canvas->lineTo(x1 - dx, y1 - dy);
      }
      expectWindowOf(lineSmall, lineLarge, kWindowX, kWindowY);
      // The assertion in expectWindowOf ends that helper and not this loop. Stopping here reports
      // the end points of the first bad line instead of thousands of follow-up failures.
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << x0 << "," << y0 << " to " << x1 << "," << y1;
        return;
      }
    }
  }
}

TEST(Canvas, RevisionCountsTheChangedPixels) {
  Canvas canvas(40, 10, testFont());
  // Pixels of another colour at the ends and inside the blocks of a run.
  for (int x : {0, 3, 8, 15, 16, 30, 37, 39}) canvas.setPixel(x, 4, clRed);
  const std::uint64_t before = canvas.revision();
  canvas.setPenColour(clRed);
  canvas.moveTo(0, 4);
  canvas.lineTo(40, 4);
  // The line covers x = 0 to 39. Eight of these pixels were red already, so 40 - 8 = 32 changed.
  EXPECT_EQ(canvas.revision() - before, 32u);
  // Painting what is there changes nothing.
  canvas.setBrushColour(clWhite);
  canvas.setPenColour(clWhite);
  canvas.rectangle(0, 5, 40, 10);
  EXPECT_EQ(canvas.revision() - before, 32u);
  canvas.setBrushColour(clBlue);
  // The pen is still white. On the border only (0, 4) and (39, 4) are red and change, which gives
  // 2; the inside is 38 × 8 = 304 pixels, and all of them turn blue. Together with the earlier 32
  // that makes 338.
  canvas.rectangle(0, 0, 40, 10);
  // The border stays white except on row 4; the interior turns blue.
  EXPECT_EQ(canvas.revision() - before, 32u + 2u + 38u * 8u);
}

TEST(CanvasRectangle, CornersInAnyOrderCoverTheSameHalfOpenBox) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The same box, named by each choice of two opposite corners in either order.
  const Case cases[] = {{5, 6, 15, 12}, {15, 12, 5, 6}, {15, 6, 5, 12}, {5, 12, 15, 6}};
  for (const Case& c : cases) {
    Canvas canvas(20, 20, testFont());
    canvas.setBrushColour(clRed);
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    Pixels border, interior;
    // The box is half open: columns 5 to 14 and rows 6 to 11 belong to it, while column 15 and row
    // 12 do not.
    for (int x = 5; x < 15; ++x) {
      for (int y = 6; y < 12; ++y) {
        (x == 5 || x == 14 || y == 6 || y == 11 ? border : interior).insert({x, y});
      }
    }
    EXPECT_EQ(pixelsIn(canvas, clBlack), border);
    EXPECT_EQ(pixelsIn(canvas, clRed), interior);
  }
}

TEST(CanvasRectangle, BrushStylesFillTheInterior) {
  struct Case {
    BrushStyle style;
    bool solid;  // every interior pixel in the brush colour
    bool hatch;  // some, on diagonal lines
  };
  const Case cases[] = {{BrushStyle::Solid, true, false},
                        {BrushStyle::Clear, false, false},
                        {BrushStyle::BDiagonal, false, true}};
  for (const Case& c : cases) {
    Canvas canvas(40, 40, testFont());
    paintBackground(canvas, clBlue);
    canvas.setBrushStyle(c.style);
    canvas.setBrushColour(clLime);
    canvas.rectangle(4, 4, 36, 36);
    const Pixels lime = pixelsIn(canvas, clLime);
    const Pixels blue = pixelsIn(canvas, clBlue);
    // Corners 4 and 36 cover 32 × 32 = 1024 pixels. A border one pixel wide leaves 30 × 30 = 900
    // inside and takes 124 itself.
    const std::size_t interior = std::size_t{30} * 30;
    const std::size_t border = std::size_t{32} * 32 - interior;
    EXPECT_EQ(pixelsIn(canvas, clBlack).size(), border);
    // Whatever the brush leaves out must still show the blue background; no third colour may
    // appear.
    EXPECT_EQ(lime.size() + blue.size(), std::size_t{40} * 40 - border);
    // Comparing with the flag checks both directions: a solid brush has to fill the whole inside,
    // the other two must not.
    EXPECT_EQ(lime.size() == interior, c.solid);
    EXPECT_EQ(!lime.empty() && lime.size() < interior, c.hatch);
    for (auto [x, y] : lime) {
      EXPECT_TRUE(x > 4 && x < 35 && y > 4 && y < 35);
      // Hatch lines rise to the right at 45 degrees.
      if (c.hatch && x < 34 && y > 5) {
        // The condition above keeps the upper right neighbour inside the box: x + 1 is at most 34
        // and y - 1 at least 5. The two checks after it rule out lines that are thicker or fall to
        // the right.
        EXPECT_TRUE(lime.count({x + 1, y - 1})) << x << "," << y;
        EXPECT_FALSE(lime.count({x + 1, y})) << x << "," << y;
        EXPECT_FALSE(lime.count({x + 1, y + 1})) << x << "," << y;
      }
    }
  }
}

TEST(CanvasRectangle, HugeBoxesNeitherOverflowNorHang) {
  Canvas canvas(30, 30, testFont());
  canvas.setBrushColour(clRed);
  // The border lies far outside the surface, so the 30 × 30 visible pixels are all interior.
  canvas.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(pixelsIn(canvas, clRed).size(), 900u);
  canvas.rectangle(10, 10, INT_MAX, INT_MAX);
  EXPECT_EQ(canvas.getPixel(10, 20), clBlack);
  EXPECT_EQ(canvas.getPixel(20, 10), clBlack);
  EXPECT_EQ(canvas.getPixel(29, 29), clRed);  // interior, the far border is off the window
  canvas.rectangle(3, 3, 3, 20);              // empty box: nothing
  // A box with equal left and right edges has no columns. Drawing even its border would have
  // turned this pixel black; it keeps the red of the first rectangle.
  EXPECT_EQ(canvas.getPixel(3, 5), clRed);
}

TEST(CanvasEllipse, SymmetricClosedAndInsideItsBox) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Includes swapped corners, even and odd sizes, a narrow upright box, a flat one and the tiny 3
  // × 3 box.
  const Case cases[] = {{10, 10, 42, 42}, {42, 42, 10, 10}, {5, 8, 45, 21},
                        {20, 3, 27, 46},  {10, 10, 13, 13}, {7, 7, 38, 24}};
  for (const Case& c : cases) {
    Canvas canvas(50, 50, testFont());
    canvas.setBrushColour(clRed);
    canvas.ellipse(c.x1, c.y1, c.x2, c.y2);
    const int left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
    const int top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
    // The limits start the wrong way round, so the first coloured pixel sets all four.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        const Colour colour = *canvas.getPixel(x, y);
        if (colour == clWhite) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        // Mirror images across both axes of the box have the same colour.
        EXPECT_EQ(canvas.getPixel(left + right - 1 - x, y), colour);
        EXPECT_EQ(canvas.getPixel(x, top + bottom - 1 - y), colour);
        // Closed outline: no interior pixel touches the outside.
        if (colour == clRed) {
          for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
            // A white neighbour beside a red pixel would mean a gap in the black outline.
            EXPECT_NE(canvas.getPixel(nx, ny), clWhite);
          }
        }
      }
    }
    // The figure has to touch all four sides of the half-open box, not just stay within it.
    EXPECT_EQ(minX, left);
    EXPECT_EQ(maxX, right - 1);
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, bottom - 1);
  }
}

TEST(CanvasEllipse, ClearBrushLeavesTheInsideAndHugeBoxesAreClipped) {
  Canvas canvas(40, 40, testFont());
  paintBackground(canvas, clBlue);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.ellipse(5, 5, 35, 35);
  EXPECT_EQ(canvas.getPixel(20, 20), clBlue);
  // The box covers columns and rows 5 to 34, so row 20 is one of the two middle rows, where the
  // outline reaches the left edge.
  EXPECT_EQ(canvas.getPixel(5, 20), clBlack);

  canvas.setBrushStyle(BrushStyle::Solid);
  canvas.setBrushColour(clRed);
  canvas.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  // The window lies deep inside this ellipse.
  EXPECT_EQ(pixelsIn(canvas, clRed).size(), 1600u);
}

TEST(CanvasEllipse, ClippedFiguresKeepThePixelsOfTheWholeFigure) {
  struct Case {
    int x1, y1, x2, y2;  // on the large canvas
  };
  // Figures cross the window's edges, lie within it or surround it. The last one ends at column 58
  // and row 48, short of the window, and must leave it white.
  const Case cases[] = {
      {50, 40, 80, 70},  {90, 60, 110, 90}, {70, 70, 90, 100}, {40, 60, 70, 75},
      {55, 45, 105, 85}, {62, 52, 98, 78},  {0, 0, 160, 130},  {30, 30, 59, 49},
  };
  for (const BrushStyle style : {BrushStyle::Solid, BrushStyle::BDiagonal, BrushStyle::Clear}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2
                                        << " style " << static_cast<int>(style));
      Canvas large = largeCanvas();
      Canvas small = smallWindow();
      for (Canvas* canvas : {&large, &small}) {
        canvas->setBrushStyle(style);
        canvas->setBrushColour(clRed);
      }
      large.ellipse(c.x1, c.y1, c.x2, c.y2);
      const std::uint64_t before = small.revision();
      small.ellipse(c.x1 - kWindowX, c.y1 - kWindowY, c.x2 - kWindowX, c.y2 - kWindowY);
      expectWindowOf(small, large, kWindowX, kWindowY);
      // The small canvas starts white and the figure uses only black and red, so the pixels that
      // are no longer white are the ones drawn. The revision must grow by exactly that number:
      // filling a pixel red and then drawing the outline over it would count twice.
      EXPECT_EQ(small.revision() - before, std::size_t{40} * 30 - pixelsIn(small, clWhite).size());
    }
  }
}

TEST(CanvasText, OpaqueBoxWithASolidBrushTransparentWithAClearOne) {
  struct Case {
    BrushStyle style;
    Colour brush;
    Colour boxBackground;  // what stays between the letters
  };
  // With the clear brush the brush colour has no effect, and the blue background stays between the
  // letters.
  const Case cases[] = {{BrushStyle::Solid, clWhite, clWhite},
                        {BrushStyle::Solid, clYellow, clYellow},
                        {BrushStyle::Clear, clWhite, clBlue}};
  for (const Case& c : cases) {
    Canvas canvas(80, 40, testFont());
    paintBackground(canvas, clBlue);
    canvas.setBrushStyle(c.style);
    canvas.setBrushColour(c.brush);
    const int width = canvas.textWidth("Zelle");
    canvas.textOut(10, 12, "Zelle");
    // Text moves the current position to its right end and leaves y at the top of the text.
    EXPECT_EQ(canvas.currentX(), 10 + width);
    EXPECT_EQ(canvas.currentY(), 12);
    int letters = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 80; ++x) {
        const Colour colour = *canvas.getPixel(x, y);
        const bool inBox = x >= 10 && x < 10 + width && y >= 12 && y < 12 + 14;
        if (!inBox) {
          EXPECT_EQ(colour, clBlue) << x << "," << y;
          continue;
        }
        // Letters are drawn without blended edge colours, so two colours are enough.
        EXPECT_TRUE(colour == clBlack || colour == c.boxBackground) << x << "," << y;
        letters += colour == clBlack ? 1 : 0;
      }
    }
    // Without a minimum, a box that holds no letters at all would pass too.
    EXPECT_GT(letters, 20);
  }
}

TEST(CanvasText, FontColourAndStyle) {
  Canvas regular(80, 20, testFont()), bold(80, 20, testFont());
  regular.setFontColour(clWhite);
  paintBackground(regular, clBlack);
  // paintBackground has left the brush white. A solid brush would fill the text box in the colour
  // of the letters, and the count below would include it.
  regular.setBrushStyle(BrushStyle::Clear);
  regular.textOut(0, 0, "Zelle");
  bold.setFontBold(true);
  bold.textOut(0, 0, "Zelle");
  const std::size_t regularPixels = pixelsIn(regular, clWhite).size();
  EXPECT_GT(regularPixels, 0u);
  EXPECT_GT(pixelsIn(bold, clBlack).size(), regularPixels);
}

TEST(CanvasText, TextAcrossTheEdgesKeepsThePixelsOfTheWholeText) {
  // Places on the large canvas where the text crosses each edge of the
  // window, lies inside it or beside it.
  const std::pair<int, int> places[] = {{40, 60}, {80, 60}, {70, 40}, {70, 72},  {45, 38},
                                        {90, 75}, {62, 55}, {10, 60}, {70, 100}, {98, 79}};
  for (const BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
    for (const bool bold : {false, true}) {
      for (auto [x, y] : places) {
        SCOPED_TRACE(::testing::Message() << x << "," << y << " bold " << bold);
        Canvas large = largeCanvas();
        Canvas small = smallWindow();
        for (Canvas* canvas : {&large, &small}) {
          paintBackground(*canvas, clBlue);
          canvas->setBrushStyle(style);
          canvas->setBrushColour(clYellow);
          canvas->setFontBold(bold);
        }
        // The byte C4 is Ä in Windows-1252; together with j and g the text has parts at the top
        // and at the bottom. The g also ends the hex escape: a letter from a to f there would be
        // read as a further digit of it.
        large.textOut(x, y, "Zj\xC4g");
        small.textOut(x - kWindowX, y - kWindowY, "Zj\xC4g");
        expectWindowOf(small, large, kWindowX, kWindowY);
        // The position advances by the full text width, even where part or all of the text is cut
        // off.
        EXPECT_EQ(small.currentX(), x - kWindowX + small.textWidth("Zj\xC4g"));
        EXPECT_EQ(small.currentY(), y - kWindowY);
      }
    }
  }
}

TEST(CanvasText, TextFarOutsideIsClipped) {
  Canvas canvas(20, 20, testFont());
  canvas.textOut(INT_MAX - 3, 5, "abc");
  EXPECT_EQ(canvas.currentX(), INT_MAX);  // held at the end of the range
  // A text completely above the surface draws nothing but still advances the position.
  canvas.textOut(-5, INT_MIN, "abc");
  EXPECT_EQ(canvas.currentX(), -5 + canvas.textWidth("abc"));
  EXPECT_EQ(pixelsIn(canvas, clWhite).size(), 400u);
}

}  // namespace
}  // namespace zellnetz
