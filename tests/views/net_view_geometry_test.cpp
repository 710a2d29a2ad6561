// The geometry the net and matrix views draw with is the one the hit test
// finds cells with: nets drawn in both editions and both views, each cell
// found at its centre and every drawn pixel found on a cell.
#include "views/net_view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "views/canvas.h"
#include "views/cell_fixtures.h"
#include "views/drawn_levels.h"
#include "views/net_view.h"
#include "views/primitives.h"

namespace zellnetz {
namespace {

using testing::firedCell;
using testing::netOf;
using testing::placed;
using testing::refractoryCell;
using testing::restingCell;

// Cells in every state, apart enough that neither rings nor blocks overlap,
// with names short enough to stay inside their rings (a longer label
// reaches out of the ring, where no tooltip answers).
Net sampleNet() {
  return netOf({placed(restingCell("A", 0.0), 1, 2), placed(restingCell("Z7", 6.0), 1, 8),
                placed(firedCell("f"), 4, 2), placed(refractoryCell("rr"), 4, 8),
                placed(restingCell("v", 10.0), 8, 14), placed(restingCell("l", 0.0), 12, 3)});
}

struct ViewCase {
  const char* name;
  const Edition* edition;
  bool matrix;
  std::int32_t blockSize;
};

Options optionsOf(const ViewCase& view) {
  Options options;
  if (view.matrix) {
    options.matrixView = true;
    options.matrixBlockSize = view.blockSize;
  } else {
    options.netView = true;
  }
  return options;
}

const ViewCase kViews[] = {
    {"full net view", &Edition::full(), false, 1},
    {"basic net view", &Edition::basic(), false, 1},
    {"full matrix view, 5 px", &Edition::full(), true, 5},
    {"full matrix view, 12 px", &Edition::full(), true, 12},
    // The basic edition has no matrix view: option "m" shows the rings.
    {"basic with m", &Edition::basic(), true, 5},
};

TEST(NetViewGeometry, EveryDrawnCellIsFoundAtItsCentreAndEveryDrawnPixelOnACell) {
  const Net net = sampleNet();
  for (const ViewCase& view : kViews) {
    SCOPED_TRACE(view.name);
    const Options options = optionsOf(view);
    const NetViewGeometry geometry = NetViewGeometry::of(options, *view.edition);
    EXPECT_EQ(geometry.showsMatrix(), view.matrix && view.edition->hasMatrixView);
    Canvas canvas(400, 300, testing::testFont());
    DrawnLevels levels;
    levels.reset(net);
    const ViewSettings settings{options, *view.edition, canvas};
    drawNetViewInitial(net, settings, levels);
    drawNetView(net, settings, levels, false);

    for (std::size_t index = 0; index < net.cellCount(); ++index) {
      const PixelPoint centre = geometry.centre(net.cell(index));
      EXPECT_EQ(geometry.cellAt(net, centre.x, centre.y), index) << net.cell(index).name;
      if (geometry.showsMatrix()) {
        EXPECT_NE(canvas.getPixel(centre.x, centre.y), clWhite) << net.cell(index).name;
      } else {
        // The ring's lowest pixel lies at the radius, on the hit area's edge
        // (the label's opaque text may cover the ring beside it).
        const PixelRect area = geometry.area(net.cell(index));
        int drawnBottom = centre.y;
        for (int y = centre.y; y <= area.bottom + 3; ++y) {
          if (canvas.getPixel(centre.x, y) == clBlack) drawnBottom = y;
        }
        EXPECT_GE(drawnBottom, area.bottom - 1) << net.cell(index).name;
        EXPECT_LE(drawnBottom, area.bottom) << net.cell(index).name;
      }
    }
    int drawn = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.getPixel(x, y) == clWhite) continue;
        ++drawn;
        EXPECT_TRUE(geometry.cellAt(net, x, y).has_value()) << "drawn pixel " << x << "," << y;
        if (::testing::Test::HasFailure()) return;
      }
    }
    EXPECT_GT(drawn, 0);
  }
}

TEST(NetViewGeometry, FindsNoCellOutsideTheNetViewsAndLaterCellsOnTop) {
  Options table;
  const NetViewGeometry none = NetViewGeometry::of(table, Edition::full());
  const Net net = netOf({placed(restingCell("a", 0.0), 1, 2), placed(restingCell("b", 0.0), 1, 3),
                         placed(restingCell("frei", 0.0), 0, kUnsetInt)});
  const PixelPoint a = NetViewGeometry::rings().centre(net.cell(0));
  EXPECT_FALSE(none.cellAt(net, a.x, a.y).has_value());
  // "b" lies over most of "a": drawn later, it is the one found.
  EXPECT_EQ(NetViewGeometry::rings().cellAt(net, a.x, a.y), 1u);
  EXPECT_FALSE(NetViewGeometry::rings().cellAt(net, a.x + 60, a.y).has_value());
  // A cell without a column is not drawn and not found.
  EXPECT_FALSE(NetViewGeometry::blocks(4).hits(net.cell(2), 0, 20));
}

Connection connectionTo(std::int32_t target, double weight) {
  Connection connection;
  connection.target = target;
  connection.weight = connection.initialWeight = weight;
  connection.delay = 1;
  return connection;
}

// Cells far apart with a connection of each kind: positive and negative
// weights, a loop, one to a cell that is not drawn and one from it.
Net connectedNet() {
  std::vector<Cell> cells{placed(restingCell("A", 0.0), 2, 5), placed(restingCell("B", 0.0), 2, 30),
                          placed(restingCell("C", 0.0), 11, 5),
                          placed(restingCell("D", 0.0), 11, 40), restingCell("E", 0.0)};
  std::vector<std::vector<Connection>> outputs(cells.size());
  outputs[0] = {connectionTo(1, 5.0), connectionTo(2, -2.0)};
  outputs[1] = {connectionTo(3, 1.0), connectionTo(4, 1.0)};
  outputs[3] = {connectionTo(3, 1.0)};
  outputs[4] = {connectionTo(0, 1.0)};
  return Net(std::move(cells), outputs);
}

// The connection tooltip finds a connection wherever one is drawn outside
// the cells, and its own at the glyph and along its line.
TEST(NetViewGeometry, EveryDrawnPixelOfAConnectionIsFoundAndEachAtItsGlyph) {
  const Net net = connectedNet();
  Options options;
  options.netView = true;
  const NetViewGeometry geometry = NetViewGeometry::of(options, Edition::full());
  Canvas canvas(420, 300, testing::testFont());
  DrawnLevels levels;
  levels.reset(net);
  const ViewSettings settings{options, Edition::full(), canvas};
  drawNetViewInitial(net, settings, levels);

  int drawn = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.getPixel(x, y) == clWhite || geometry.cellAt(net, x, y)) continue;
      ++drawn;
      const PicturePoint point{static_cast<double>(x), static_cast<double>(y)};
      // A drawn pixel lies within a pixel and a half of the exact line or circle.
      ASSERT_TRUE(geometry.connectionAt(net, point, 1.5).has_value()) << x << "," << y;
    }
  }
  EXPECT_GT(drawn, 200);

  // Each glyph, the solid and the dotted half of each line, by index.
  for (const std::uint32_t k : {0u, 1u, 2u}) {
    const PixelPoint from = geometry.centre(net.cell(net.ownerOf(k)));
    const PixelPoint to = geometry.centre(net.cell(static_cast<std::size_t>(net.target(k))));
    const auto at = [&](double share, double across) {
      const double dx = to.x - from.x;
      const double dy = to.y - from.y;
      const double length = std::hypot(dx, dy);
      return PicturePoint{from.x + share * dx - across * dy / length,
                          from.y + share * dy + across * dx / length};
    };
    EXPECT_EQ(geometry.connectionAt(net, at(0.5, 0.0), 2.5), k);
    EXPECT_EQ(geometry.connectionAt(net, at(0.3, 2.0), 2.5), k);
    EXPECT_EQ(geometry.connectionAt(net, at(0.7, -2.0), 2.5), k);
    EXPECT_FALSE(geometry.connectionAt(net, at(0.3, 6.0), 2.5).has_value());
  }
  // The loop of D, at its top.
  const PixelPoint d = geometry.centre(net.cell(3));
  const PicturePoint loopTop{d.x + 5.0, d.y - 7.0 - 15.0};
  EXPECT_EQ(geometry.connectionAt(net, loopTop, 1.0), 4u);
  // Nothing far from every line, and nothing in the matrix view.
  EXPECT_FALSE(geometry.connectionAt(net, {380.0, 60.0}, 2.5).has_value());
  EXPECT_FALSE(NetViewGeometry::blocks(5).connectionAt(net, {200.0, 56.0}, 2.5).has_value());
}

}  // namespace
}  // namespace zellnetz
