// The geometry the net and matrix views draw with is the one the hit test
// finds cells with: nets drawn in both editions and both views, each cell
// found at its centre and every drawn pixel found on a cell.
#include "views/net_view_geometry.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zellnetz
