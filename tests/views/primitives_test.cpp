// Circles and level fills, chord by chord.
#include "views/primitives.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::testFont;

// The pixels of one row in `colour`: first column and count, which for a
// chord must be one contiguous run.
struct PixelRun {
  int first = 0;
  int count = 0;
};

// Counts every matching pixel in the row, including those after a gap. Without a match `first`
// stays 0, which is also a valid column, so `count` has to be looked at before `first` means
// anything.
PixelRun runOf(const Canvas& canvas, int y, Colour colour) {
  PixelRun run;
  for (int x = 0; x < canvas.width(); ++x) {
    if (canvas.getPixel(x, y) != colour) continue;
    if (run.count == 0) run.first = x;
    ++run.count;
  }
  return run;
}

struct Extent {
  // The limits start inverted, so the first drawn pixel sets all four. A blank canvas returns them
  // still inverted, with left greater than right.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

// Bounding box of the pixels that are not white.
Extent drawnExtent(const Canvas& canvas) {
  Extent e;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.getPixel(x, y) == clWhite) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

int countColour(const Canvas& canvas, Colour colour) {
  int count = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) count += canvas.getPixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST(FillLevel, ChordHalfWidthsOfBothRadii) {
  struct Case {
    int r;
    // Each entry is the square root of r² - (r - level)², truncated. For r = 14 and level 1 the
    // row is 13 away from the centre: 196 - 169 = 27, whose root 5.19 gives 5.
    std::vector<int> halfWidths;  // levels 0 … 2r
  };
  const Case cases[] = {
      {14, {0,  5,  7,  8,  9,  10, 11, 12, 12, 13, 13, 13, 13, 13, 14,
            13, 13, 13, 13, 13, 12, 12, 11, 10, 9,  8,  7,  5,  0}},
      {6, {0, 3, 4, 5, 5, 5, 6, 5, 5, 5, 4, 3, 0}},
  };
  const int x = 50, y = 50;
  for (const Case& c : cases) {
    Canvas canvas(100, 100, testFont());
    // The values are centre x and y, target level, radius, starting level and colour. A raise
    // colours the levels from the start up to but not including the target, so 2r + 1 is needed to
    // take in level 2r.
    fillLevel(canvas, {x, y, 2 * c.r + 1, c.r, 0, clBlue});
    for (int level = 0; level <= 2 * c.r; ++level) {
      const int d = c.halfWidths[static_cast<std::size_t>(level)];
      // Levels count upwards from the bottom of the disc while y grows downwards. With r = 14
      // level 0 is row 64 and level 28 is row 36.
      const PixelRun run = runOf(canvas, y + c.r - level, clBlue);
      // A chord covers columns x - d to x + d - 1, its right end left out, hence 2d pixels and not
      // 2d + 1.
      EXPECT_EQ(run.count, 2 * d) << "r " << c.r << " level " << level;
      if (d > 0) {
        EXPECT_EQ(run.first, x - d) << "r " << c.r << " level " << level;
      }
    }
    // Nothing above the top row y - r, nothing but blue drawn.
    EXPECT_EQ(runOf(canvas, y - c.r - 1, clBlue).count, 0);
    // Level 2r has half width 0 and leaves no pixel, so the topmost drawn row is that of level 2r
    // - 1.
    EXPECT_EQ(drawnExtent(canvas).top, y - c.r + 1);
    EXPECT_EQ(countColour(canvas, clBlue) + countColour(canvas, clWhite), 100 * 100);
  }
}

TEST(FillLevel, RaisingLoweringAndThePenLeftBehind) {
  struct Case {
    const char* what;
    int start, from, to, r;  // disc first filled to `start` in blue
    Colour colour;
    // A raise changes levels from … to - 1, a lowering levels to … from - 1. Lowering 20 to 5 with
    // r = 14 thus changes levels 5 to 19, which are rows 14 - 19 = -5 to 14 - 5 = 9. For equal
    // levels the first row lies after the last, so no row is expected to change.
    int firstRow, lastRow;  // rows whose colour changed (relative to y)
    Colour penAfter;
  };
  const Case cases[] = {
      {"full raise r14", 0, 0, 28, 14, clBlue, -13, 13, clBlue},
      {"raise r6 to the top", 0, 0, 12, 6, clRed, -5, 5, clRed},
      {"lower 20 to 5", 28, 20, 5, 14, clRed, -5, 9, clWhite},
      {"equal levels", 12, 7, 7, 6, clRed, 1, 0, clWhite},
      {"raise a band", 10, 10, 14, 14, clBlue, 1, 4, clBlue},
  };
  const int x = 40, y = 40;
  for (const Case& c : cases) {
    // Both canvases get the same first fill and only `after` gets the second, so any difference
    // between them comes from the fill under test.
    Canvas before(80, 80, testFont());
    fillLevel(before, {x, y, c.start, c.r, 0, clBlue});
    Canvas after(80, 80, testFont());
    fillLevel(after, {x, y, c.start, c.r, 0, clBlue});
    fillLevel(after, {x, y, c.to, c.r, c.from, c.colour});
    EXPECT_EQ(after.penColour(), c.penAfter) << c.what;
    for (int row = 0; row < 80; ++row) {
      const bool inBand = row >= y + c.firstRow && row <= y + c.lastRow;
      bool changed = false;
      for (int col = 0; col < 80; ++col)
        changed |= before.getPixel(col, row) != after.getPixel(col, row);
      EXPECT_EQ(changed, inBand) << c.what << " row " << row - y;
    }
  }
}

TEST(FillLevel, ChordsFollowThePenStyleWhenLowering) {
  Canvas canvas(80, 80, testFont());
  fillLevel(canvas, {40, 40, 28, 14, 0, clBlue});
  canvas.setPenStyle(PenStyle::Dot);
  // Lowering draws white chords over the blue disc and takes no red from the colour passed in; the
  // dotted style applies to these chords too.
  fillLevel(canvas, {40, 40, 0, 14, 28, clRed});
  // A dotted pen leaves blue between the white dots of every chord.
  EXPECT_GT(runOf(canvas, 40, clWhite).count, 0);
  EXPECT_GT(runOf(canvas, 40, clBlue).count, 0);
}

TEST(FillLevel, LevelsOutsideTheDiscAreClamped) {
  struct Case {
    int to, from;
    int clampedTo, clampedFrom;
  };
  // For r = 14 levels are limited to 0 … 29, that is 2r + 1. In the last case 40 and 35 both
  // become 29, so what looks like a lowering turns into an empty fill.
  const Case cases[] = {
      {33, 0, 29, 0},   {INT_MAX, INT_MIN, 29, 0}, {-5, 12, 0, 12}, {INT_MIN, INT_MAX, 0, 29},
      {40, 35, 29, 29},
  };
  for (const Case& c : cases) {
    Canvas start(80, 80, testFont());
    // A start at level 17 leaves the disc partly blue and partly white, so wrong limits can show
    // in the red count as well as in the blue one.
    fillLevel(start, {40, 40, 17, 14, 0, clBlue});
    Canvas clamped = start;
    Canvas expected = start;
    fillLevel(clamped, {40, 40, c.to, 14, c.from, clRed});
    fillLevel(expected, {40, 40, c.clampedTo, 14, c.clampedFrom, clRed});
    EXPECT_EQ(drawnExtent(clamped).top, drawnExtent(expected).top);
    EXPECT_EQ(countColour(clamped, clRed), countColour(expected, clRed)) << c.to << " " << c.from;
    EXPECT_EQ(countColour(clamped, clBlue), countColour(expected, clBlue)) << c.to << " " << c.from;
    EXPECT_EQ(clamped.penColour(), expected.penColour());
  }
}

TEST(FillLevel, DiscOffTheSurfaceLeavesThePenAsADrawnOne) {
  struct Case {
    // The first two centres lie just outside: around x = -14 the widest chord ends at column -14 +
    // 13 = -1, and around x = 54 it starts at column 54 - 14 = 40, the first one past the canvas.
    int x, y;  // centre on a 40 × 40 canvas; the disc of radius 14 lies outside
    int from, to;
  };
  const Case cases[] = {
      {-14, 20, 0, 28}, {54, 20, 28, 3}, {20, -15, 5, 6},      {20, 54, 29, 0},
      {-30, -30, 0, 1}, {20, 60, 7, 7},  {INT_MIN, 20, 0, 28}, {20, INT_MAX, 28, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.from << " to " << c.to);
    Canvas outside(40, 40, testFont());
    outside.setPenStyle(PenStyle::Dot);
    const std::uint64_t before = outside.revision();
    fillLevel(outside, {c.x, c.y, c.to, 14, c.from, clRed});
    // The revision must stay the same, as a fill that touches no pixel does not count as a change
    // of the picture. It is compared before the moveTo below.
    EXPECT_EQ(outside.revision(), before);
    // The same fill on a canvas large enough to show it, moved by 100.
    Canvas shown(300, 300, testFont());
    shown.setPenStyle(PenStyle::Dot);
    // The extreme coordinates cannot be moved by 100 in a meaningful way, so ordinary ones stand
    // in for them on the large canvas. For these cases only pen colour and style are compared, not
    // the position.
    const int x = c.x == INT_MIN ? -100 : c.x;
    const int y = c.y == INT_MAX ? 200 : c.y;
    // An empty fill leaves the pen where it was.
    shown.moveTo(x + 100, y + 100);
    // Both pens start from matching places, since the case 7 to 7 draws nothing and its end
    // position is simply the start position.
    outside.moveTo(x, y);
    fillLevel(shown, {x + 100, y + 100, c.to, 14, c.from, clRed});
    fillLevel(outside, {c.x, c.y, c.to, 14, c.from, clRed});
    EXPECT_EQ(outside.penColour(), shown.penColour());
    EXPECT_EQ(outside.penStyle(), shown.penStyle());
    if (c.x != INT_MIN && c.y != INT_MAX) {
      EXPECT_EQ(outside.currentX(), shown.currentX() - 100);
      EXPECT_EQ(outside.currentY(), shown.currentY() - 100);
    }
  }
}

TEST(DrawCircle, CoversItsBoxWithAWhiteDisc) {
  Canvas canvas(200, 200, testFont());
  canvas.setPenColour(clRed);
  canvas.setBrushColour(clRed);
  canvas.rectangle(0, 0, 200, 200);
  canvas.setBrushColour(clWhite);
  canvas.setPenColour(clBlack);
  // The box runs from 100 - 16 = 84 up to but not including 100 + 16 = 116, so the circle is 32
  // pixels wide and its last column is 115, not 116.
  drawCircle(canvas, 100, 100, 16);
  // Columns and rows 84 … 115 are touched, no others.
  for (int i = 0; i < 200; ++i) {
    const bool inside = i >= 84 && i <= 115;
    EXPECT_EQ(canvas.getPixel(i, 100) != clRed, inside) << "column " << i;
    EXPECT_EQ(canvas.getPixel(100, i) != clRed, inside) << "row " << i;
  }
  EXPECT_EQ(canvas.getPixel(84, 100), clBlack);
  EXPECT_EQ(canvas.getPixel(115, 99), clBlack);
  EXPECT_EQ(canvas.getPixel(100, 100), clWhite);
  EXPECT_EQ(canvas.getPixel(84, 84), clRed);  // corners of the box stay
}

TEST(CommandBar, LimeRowsAcrossTheWidthAndStateLeftBehind) {
  Canvas canvas(300, 40, testFont());
  // Pen and brush start in colours the bar does not leave behind, so the black and white checked
  // at the end must have been set by drawCommandBar.
  canvas.setPenColour(clRed);
  canvas.setBrushColour(clBlue);
  drawCommandBar(canvas);
  for (int x : {0, 150, 299}) {
    EXPECT_EQ(canvas.getPixel(x, 0), clLime);
    EXPECT_EQ(canvas.getPixel(x, 18), clLime);
    EXPECT_EQ(canvas.getPixel(x, 19), clWhite);
  }
  EXPECT_EQ(canvas.penColour(), clBlack);
  EXPECT_EQ(canvas.brushColour(), clWhite);
}

}  // namespace
}  // namespace zellnetz
