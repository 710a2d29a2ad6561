// The overview's marks: sized to the grid pitch, shaded by the potential.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cell_fixtures.h"
#include "support/test_support.h"
#include "views/canvas.h"
#include "views/net_view.h"
#include "views/overview.h"
#include "views/overview_layout.h"
#include "views/view_transform.h"

namespace zellnetz {
namespace {

using testing::placed;
using testing::restingCell;
using testing::testFont;

Options netViewOptions() {
  Options options;
  options.netView = true;
  return options;
}

// `rows` × `columns` resting cells, `rowStep` rows and `columnStep` columns
// apart, in rows; the potentials climb from 0 by `potentialStep` a cell.
Net gridNet(int rows, int columns, int rowStep, int columnStep, double potentialStep = 0.0) {
  std::vector<Cell> cells;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const double potential = potentialStep * static_cast<double>(row * columns + column);
      cells.push_back(placed(restingCell("Z" + std::to_string(cells.size()), potential),
                             2 + rowStep * row, 4 + columnStep * column));
    }
  }
  return testing::netOf(std::move(cells));
}

// The overview of `net` with `view` drawn whole on `canvas`.
struct DrawnOverview {
  const Net& net;
  Options options = netViewOptions();
  Canvas canvas;
  ViewTransform view;
  OverviewFrame frame;

  DrawnOverview(const Net& shown, int width, int height, const ViewTransform& transform)
      : net(shown),
        canvas(width, height, testFont()),
        view(transform),
        frame{options,
              Edition::full(),
              canvas,
              view,
              netViewport(width, height),
              gridPitchOf(shown, options, Edition::full())} {
    drawOverview(net, frame);
  }

  CanvasRect mark(std::size_t index) const { return overviewMarkRect(net.cell(index), frame); }
};

TEST(GridPitch, IsTheCommonestDistanceBetweenNeighbours) {
  struct Case {
    const char* what;
    Net net;
    double x, y;
  };
  std::vector<Case> cases;
  cases.push_back({"a grid 4 columns and 2 rows apart", gridNet(5, 7, 2, 4), 32.0, 36.0});
  cases.push_back({"one row 10 columns apart", gridNet(1, 6, 1, 10), 80.0, 0.0});
  // One cell off the grid leaves the pitch of all the others.
  Net offGrid = gridNet(4, 6, 2, 4);
  offGrid.cell(7).col += 1;
  cases.push_back({"one cell off the grid", std::move(offGrid), 32.0, 36.0});
  cases.push_back({"no cell", testing::netOf({}), 0.0, 0.0});
  for (const Case& c : cases) {
    const GridPitch pitch = gridPitchOf(c.net, netViewOptions(), Edition::full());
    EXPECT_DOUBLE_EQ(pitch.x, c.x) << c.what;
    EXPECT_DOUBLE_EQ(pitch.y, c.y) << c.what;
  }
}

// A 30 × 40 grid as the large nets lie, at scales where the pitch is a few
// pixels and no whole number of them: every cell's mark touches its
// neighbours', so the grid is covered without a white pixel and without
// rows or columns of gaps that come and go. At 0.16 the rows alone would
// leave a gap of two pixels; the marks touch along both axes.
TEST(OverviewMarks, MarksOfADenseGridTouchWithoutGaps) {
  const Net net = gridNet(30, 40, 2, 4);
  // The whole grid lies within the viewport.
  for (const ViewTransform& view :
       {ViewTransform{0.1, -3.7, -200}, ViewTransform{0.115, 0, -180},
        ViewTransform{0.13, 11.5, -120}, ViewTransform{0.16, 0, -100}}) {
    SCOPED_TRACE(view.scale);
    const DrawnOverview drawn(net, 400, 300, view);
    for (std::size_t k = 0; k < net.cellCount(); ++k) {
      const CanvasRect mark = drawn.mark(k);
      ASSERT_FALSE(mark.empty()) << k;
      // Pitches of 3.2 … 5.8 pixels: each mark is the pitch rounded down or up.
      EXPECT_LE(std::abs(mark.width - 32 * view.scale), 1.0) << k;
      EXPECT_LE(std::abs(mark.height - 36 * view.scale), 1.0) << k;
      if (k % 40 != 39) {
        EXPECT_EQ(mark.right(), drawn.mark(k + 1).left) << k;
      }
      if (k + 40 < net.cellCount()) {
        EXPECT_EQ(mark.bottom(), drawn.mark(k + 40).top) << k;
      }
    }
    const CanvasRect first = drawn.mark(0);
    const CanvasRect last = drawn.mark(net.cellCount() - 1);
    for (int y = std::max(first.top, 19); y < std::min(last.bottom(), 300); ++y) {
      for (int x = std::max(first.left, 0); x < std::min(last.right(), 400); ++x) {
        ASSERT_NE(*drawn.canvas.getPixel(x, y), clWhite) << x << "," << y;
      }
    }
  }
}

// Where the pitch leaves room, every gap between neighbouring marks is
// equally wide, whatever fraction of a pixel the pitch has, and the marks
// of cells in one state look alike: all outlined or none, though some are
// a pixel wider than others.
TEST(OverviewMarks, SeparateMarksHaveEqualGapsAndLookAlike) {
  const Net net = gridNet(12, 20, 2, 4);
  // The whole grid lies within the viewport.
  for (const ViewTransform& view : {ViewTransform{0.2, -2.3, -120}, ViewTransform{0.22, 0, -117},
                                    ViewTransform{0.41, -2.3, -80}, ViewTransform{0.6, 0, -52.3}}) {
    SCOPED_TRACE(view.scale);
    const DrawnOverview drawn(net, 800, 500, view);
    const int gapX = drawn.mark(1).left - drawn.mark(0).right();
    const int gapY = drawn.mark(20).top - drawn.mark(0).bottom();
    EXPECT_GE(gapX, kMinMarkGap);
    EXPECT_GE(gapY, kMinMarkGap);
    const auto corner = [&drawn](std::size_t k) {
      return *drawn.canvas.getPixel(drawn.mark(k).left, drawn.mark(k).top);
    };
    for (std::size_t k = 0; k + 20 < net.cellCount(); ++k) {
      if (k % 20 != 19) {
        EXPECT_EQ(drawn.mark(k + 1).left - drawn.mark(k).right(), gapX) << k;
      }
      EXPECT_EQ(drawn.mark(k + 20).top - drawn.mark(k).bottom(), gapY) << k;
      EXPECT_EQ(corner(k), corner(0)) << k;
    }
  }
}

TEST(OverviewMarks, RestingShadeDarkensWithThePotentialAndStaysApartFromTheStates) {
  for (std::int32_t level = 0; level <= 29; ++level) {
    const Colour shade = restingShade(level);
    EXPECT_EQ(shade & 0xFF, 0xFFu) << level;
    EXPECT_NE(shade, clWhite);
    EXPECT_NE(shade, clRed);
    EXPECT_NE(shade, clLime);
    if (level == 0) continue;
    const Colour lighter = restingShade(level - 1);
    EXPECT_LE(shade >> 16, lighter >> 16) << level;
    EXPECT_LE((shade >> 8) & 0xFF, (lighter >> 8) & 0xFF) << level;
    if (level <= 28) {
      EXPECT_NE(shade, lighter) << level;
    }
  }
  EXPECT_EQ(restingShade(28), clBlue);
  EXPECT_EQ(restingShade(-5), restingShade(0));
}

// Cells of rising potential drawn as touching marks: each mark is one
// colour, the shade of its level, never lighter than the one before.
TEST(OverviewMarks, DrawnMarksAreShadedByThePotential) {
  const Net net = gridNet(1, 12, 1, 4, 1.0);
  const DrawnOverview drawn(net, 200, 60, {0.15, 0, 0});
  Colour previous = clWhite;
  for (std::size_t k = 0; k < net.cellCount(); ++k) {
    const CanvasRect mark = drawn.mark(k);
    const Colour shade = restingShade(potentialLevel(net.cell(k)));
    for (int y = mark.top; y < mark.bottom(); ++y) {
      for (int x = mark.left; x < mark.right(); ++x) {
        ASSERT_EQ(*drawn.canvas.getPixel(x, y), shade) << k << " at " << x << "," << y;
      }
    }
    EXPECT_LE(shade >> 16, previous >> 16) << k;
    previous = shade;
  }
  EXPECT_NE(restingShade(potentialLevel(net.cell(0))), restingShade(potentialLevel(net.cell(11))));
}

}  // namespace
}  // namespace zellnetz
