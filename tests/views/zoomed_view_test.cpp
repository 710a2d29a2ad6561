// The net view through a view transform: magnified, moved, and the overview.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cell_fixtures.h"
#include "golden_image.h"
#include "support/test_support.h"
#include "views/canvas.h"
#include "views/magnified_view.h"
#include "views/net_extent.h"
#include "views/net_view.h"
#include "views/overview.h"
#include "views/step_display.h"
#include "views/view_transform.h"

namespace zellnetz {
namespace {

using testing::firedCell;
using testing::placed;
using testing::refractoryCell;
using testing::restingCell;
using testing::testFont;

Connection connectionTo(std::int32_t target, double weight) {
  Connection connection;
  connection.target = target;
  connection.weight = weight;
  connection.initialWeight = weight;
  return connection;
}

// Five cells in every state, with weight glyphs, a negative weight and a
// self-loop.
Net smallNet() {
  std::vector<Cell> cells{placed(restingCell("A", 5.0), 1, 2), placed(firedCell("Bx"), 1, 10),
                          placed(refractoryCell("Cyz"), 4, 6), placed(restingCell("D", 9.0), 4, 14),
                          placed(restingCell("E", 0.0), 7, 4)};
  std::vector<std::vector<Connection>> outputs{
      {connectionTo(1, 5), connectionTo(0, 3)},
      {connectionTo(3, -0.5)},
      {connectionTo(0, 10), connectionTo(4, 2)},
      {connectionTo(2, 8)},
      {connectionTo(3, 4)},
  };
  return Net(std::move(cells), outputs);
}

Options netViewOptions() {
  Options options;
  options.netView = true;
  return options;
}

// A fresh canvas of this size and the edition to draw it in.
struct CanvasSpec {
  int width;
  int height;
  const Edition* edition = &Edition::full();
};

// The whole view drawn by a display with `transform` on a fresh canvas.
Canvas drawnWith(const Net& net, const Options& options, const ViewTransform& transform,
                 const CanvasSpec& spec) {
  Canvas canvas(spec.width, spec.height, testFont());
  StepDisplay display(options, *spec.edition, canvas);
  display.netLoaded(net);
  display.setTransform(transform);
  display.redrawView(net, false);
  return canvas;
}

// Every pixel of `zoomed` below the command bar shows the pixel of
// `unzoomed` that the transform maps it to.
void expectMagnifiedCopy(const Canvas& zoomed, const Canvas& unzoomed,
                         const ViewTransform& transform) {
  int differences = 0;
  for (int y = netViewport(zoomed.width(), zoomed.height()).top; y < zoomed.height(); ++y) {
    for (int x = 0; x < zoomed.width(); ++x) {
      const auto px = static_cast<int>(std::floor(transform.toPictureX(x)));
      const auto py = static_cast<int>(std::floor(transform.toPictureY(y)));
      const Colour expected = unzoomed.getPixel(px, py).value_or(clWhite);
      if (zoomed.getPixel(x, y) != expected && ++differences < 5) {
        ADD_FAILURE() << "at " << x << "," << y << " from " << px << "," << py << ": " << std::hex
                      << *zoomed.getPixel(x, y) << " not " << expected;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(ViewTransform, ZoomKeepsThePointUnderThePointer) {
  struct Case {
    ViewTransform from;
    double scale, x, y;
  };
  const Case cases[] = {
      {{}, 2.0, 100, 80},
      {{1.25, -40.5, 13.0}, 0.3, 5, 700},
      {{0.1, 3000, -200}, 4.0, 640, 512},
  };
  for (const Case& c : cases) {
    const ViewTransform to = zoomedAround(c.from, c.scale, c.x, c.y);
    EXPECT_DOUBLE_EQ(to.scale, c.scale);
    EXPECT_NEAR(to.toPictureX(c.x), c.from.toPictureX(c.x), 1e-9);
    EXPECT_NEAR(to.toPictureY(c.y), c.from.toPictureY(c.y), 1e-9);
  }
}

TEST(ViewTransform, StepsStopAtOneToOneAndStayWithinTheLimits) {
  struct Case {
    double from;
    int steps;
    double lowest, expected;
  };
  const Case cases[] = {
      {1.0, 1, 0.1, 1.25},      {1.0, -1, 0.1, 0.8},  {0.9, 1, 0.1, 1.0},     {1.1, -1, 0.1, 1.0},
      {3.9, 1, 0.1, kMaxScale}, {0.12, -1, 0.1, 0.1}, {2.0, -20, 0.05, 0.05}, {0.7, 2, 0.1, 1.0},
      {0.5, 3, 0.1, 0.9765625}, {1.0, 0, 0.1, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(steppedScale(c.from, c.steps, c.lowest), c.expected)
        << c.from << " " << c.steps;
  }
}

TEST(ViewTransform, FitShowsTheWholeBoxCentredAndOneToOneReturnsToTheUnzoomedPicture) {
  const CanvasRect viewport = netViewport(400, 300);
  const PictureBox box{-6, 4, 1594, 1456};
  const ViewTransform fit = fittedTo(box, viewport);
  EXPECT_LT(fit.scale, 1.0);
  EXPECT_GE(fit.toCanvasX(box.left), viewport.left);
  EXPECT_LE(fit.toCanvasX(box.right), viewport.right());
  EXPECT_GE(fit.toCanvasY(box.top), viewport.top);
  EXPECT_LE(fit.toCanvasY(box.bottom), viewport.bottom());
  EXPECT_NEAR(fit.toCanvasY((box.top + box.bottom) / 2), viewport.top + viewport.height / 2.0,
              1e-9);
  // A tiny net is magnified, never beyond the limit.
  EXPECT_DOUBLE_EQ(fittedTo({0, 20, 10, 30}, viewport).scale, kMaxScale);
  EXPECT_TRUE(fittedTo({}, viewport).isIdentity());

  EXPECT_TRUE(oneToOne(fit, {-6, 4, 300, 200}, viewport).isIdentity());
  const ViewTransform large = oneToOne(fit, box, viewport);
  EXPECT_EQ(large.scale, 1.0);
  EXPECT_EQ(large.originX, std::round(large.originX));
}

TEST(CanvasOrigin, ASmallCanvasWithAnOriginHoldsThatPartOfTheWholePicture) {
  // Every primitive of the net view, hatch and dotted lines included.
  const auto draw = [](Canvas& canvas) {
    canvas.moveTo(5, 90);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.lineTo(150, 20);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setBrushStyle(BrushStyle::BDiagonal);
    canvas.setBrushColour(clLime);
    canvas.ellipse(40, 30, 80, 70);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColour(clWhite);
    canvas.rectangle(90, 50, 130, 85);
    canvas.setFontBold(true);
    canvas.textOut(60, 60, "Zelle");
    canvas.setPixel(70, 44, clRed);
  };
  Canvas whole(160, 100, testFont());
  draw(whole);
  for (const auto& [ox, oy] : {std::pair{37, 23}, std::pair{-5, 11}, std::pair{64, 50}}) {
    Canvas part(70, 40, testFont());
    part.setOrigin(ox, oy);
    draw(part);
    for (int y = 0; y < part.height(); ++y) {
      for (int x = 0; x < part.width(); ++x) {
        ASSERT_EQ(part.row(y)[x], whole.getPixel(x + ox, y + oy).value_or(clWhite))
            << x << "," << y << " origin " << ox << "," << oy;
      }
    }
    if (ox == 37) {
      EXPECT_EQ(part.getPixel(70, 44), whole.getPixel(70, 44));
    }
  }
}

TEST(MagnifiedView, ShowsTheUnzoomedPictureMagnifiedAndMoved) {
  const Net net = smallNet();
  const Options options = netViewOptions();
  const ViewTransform cases[] = {{2.0, 0, 0}, {1.0, 13, -7}, {1.25, 10.4, 3.3}, {4.0, 40, 30}};
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    const Canvas unzoomed = drawnWith(net, options, {}, {200, 200, edition});
    for (const ViewTransform& transform : cases) {
      SCOPED_TRACE(std::string(edition->name) + " " + std::to_string(transform.scale));
      expectMagnifiedCopy(drawnWith(net, options, transform, {260, 220, edition}), unzoomed,
                          transform);
    }
  }
}

// The steps draw into the magnified picture as they would unzoomed.
TEST(MagnifiedView, StepsDrawAsTheyWouldUnzoomed) {
  const Options options = netViewOptions();
  Net zoomedNet = smallNet();
  Net plainNet = smallNet();
  Canvas plain(200, 200, testFont());
  Canvas zoomed(300, 260, testFont());
  StepDisplay plainDisplay(options, Edition::full(), plain);
  StepDisplay zoomedDisplay(options, Edition::full(), zoomed);
  const ViewTransform transform{2.0, 5, 8};
  zoomedDisplay.setTransform(transform);
  for (auto [display, net] :
       {std::pair{&plainDisplay, &plainNet}, std::pair{&zoomedDisplay, &zoomedNet}}) {
    display->netLoaded(*net);
    display->drawInitialView(*net);
    // Bx's refractory time ends, A fires, E rises.
    const std::vector<std::uint32_t> ended{1};
    net->cell(1).refractoryCount = 0;
    net->cell(0).refractoryCount = 3;
    net->cell(4).potential = 8.0;
    display->clearEndedRefractory(*net, ended);
    ASSERT_FALSE(display->showStep(*net, 1));
  }
  expectMagnifiedCopy(zoomed, plain, transform);
}

// A zoom or move within the part drawn around the view shows the picture as
// it stands; one beyond it, or after the net was drawn elsewhere, draws anew.
TEST(MagnifiedView, MovesWithinThePartDrawnReuseThePicture) {
  const Options options = netViewOptions();
  Net net = smallNet();
  Canvas canvas(260, 220, testFont());
  StepDisplay display(options, Edition::full(), canvas);
  display.netLoaded(net);
  display.setTransform({2.0, 0, 0});
  display.redrawView(net, false);
  // D rises without a step: a redraw would show it, the picture does not.
  const Net before = smallNet();
  net.cell(3).potential = 0.0;
  for (const ViewTransform& moved : {ViewTransform{2.0, 6, 4}, ViewTransform{2.5, 3, 2}}) {
    display.setTransform(moved);
    display.showMovedView(net);
    expectMagnifiedCopy(canvas, drawnWith(before, options, {}, {200, 200}), moved);
  }
  // Far beyond the part drawn: drawn anew, with D as it is now.
  const ViewTransform far{2.0, 120, 0};
  display.setTransform(far);
  display.showMovedView(net);
  const Canvas now = drawnWith(net, options, {}, {400, 200});
  expectMagnifiedCopy(canvas, now, far);

  // A step shown unzoomed outdates the picture: back at the same place the
  // view is drawn anew.
  display.setTransform({});
  display.redrawView(net, false);
  net.cell(3).potential = 9.0;  // D, in the view at `far`
  ASSERT_FALSE(display.showStep(net, 1));
  display.setTransform(far);
  display.showMovedView(net);
  expectMagnifiedCopy(canvas, drawnWith(net, options, {}, {400, 200}), far);
}

// The picture holds the part shown and a quarter of its size on each side.
TEST(MagnifiedView, PictureStaysWithinOneAndAHalfTimesTheViewport) {
  MagnifiedView view(testFont());
  const CanvasRect viewport = netViewport(1280, 1024);
  for (const ViewTransform& transform :
       {ViewTransform{1.0, 0, 0}, ViewTransform{1.0, 5e6, -3e6}, ViewTransform{2.0, 10, 10},
        ViewTransform{4.0, -1000, 7.5}, ViewTransform{1.25, 1e12, 1e12}}) {
    view.frame(transform, viewport);
    const double shownWidth = viewport.width / transform.scale;
    const double shownHeight = viewport.height / transform.scale;
    EXPECT_LE(view.picture().width(), 1.5 * shownWidth + 2) << transform.scale;
    EXPECT_LE(view.picture().height(), 1.5 * shownHeight + 2) << transform.scale;
  }
}

// zoomed_x2_full.png, checked by eye at its own size against
// net_view_full.png: the glyphs twice as large in blocks of 2 x 2 pixels, A
// blue to two thirds with its self-loop, Bx a red disc, Cyz hatched lime, D
// all blue, E a thin blue floor cut by the bottom edge, weight glyphs and
// the "n" where they are unzoomed, lines solid from the owner and dotted to
// the target; rows 0 … 18 (the command bar's) untouched.
// zoomed_x2_basic.png, checked the same way and against zoomed_x2_full.png:
// it differs only in the labels A, D, E and the "n", drawn in the plain
// face as net_view_basic.png draws them, every pixel a block of 2 x 2.
// overview_fit_full.png, checked at five times its size: five squares where
// the cells are, Bx red, Cyz lime, A a black outline two thirds blue, D
// all blue, E an empty outline (its level fills less than a row), thin grey
// lines between connected cells; no label fits in so small a window.
// overview_fit_basic.png is the same picture: without labels the editions
// draw the overview alike.
TEST(ZoomedViewGolden, MagnifiedTwiceAndFittedOverview) {
  const Net net = smallNet();
  const Options options = netViewOptions();
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    const std::string suffix(edition->name);
    const Canvas twice = drawnWith(net, options, {2.0, 0, 0}, {300, 320, edition});
    EXPECT_EQ(testing::compareWithGolden(twice, "zoomed_x2_" + suffix), "");

    const PictureBox box = netPictureBox(net, options, *edition);
    const ViewTransform fit = fittedTo(box, netViewport(90, 80));
    ASSERT_LT(fit.scale, 1.0);
    const Canvas overview = drawnWith(net, options, fit, {90, 80, edition});
    EXPECT_EQ(testing::compareWithGolden(overview, "overview_fit_" + suffix), "");
  }
}

// A 4-connected region of pixels in `colour`, counted by a flood fill.
int regionsOf(const Canvas& canvas, Colour colour) {
  const auto pixelIndex = [&canvas](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width()) +
           static_cast<std::size_t>(x);
  };
  std::vector<bool> seen(pixelIndex(0, canvas.height()), false);
  int regions = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const std::size_t at = pixelIndex(x, y);
      if (seen[at] || canvas.row(y)[x] != colour) continue;
      ++regions;
      stack.assign(1, {x, y});
      seen[at] = true;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, std::pair{cx - 1, cy},
                                     std::pair{cx, cy + 1}, std::pair{cx, cy - 1}}) {
          if (nx < 0 || ny < 0 || nx >= canvas.width() || ny >= canvas.height()) continue;
          const std::size_t next = pixelIndex(nx, ny);
          if (seen[next] || canvas.row(ny)[nx] != colour) continue;
          seen[next] = true;
          stack.emplace_back(nx, ny);
        }
      }
    }
  }
  return regions;
}

// 2,000 cells on a grid of 50 x 40 places, 4 columns and 2 rows apart (as
// the benchmark nets lie): fitted into a window large enough for gaps
// between the marks, each is a mark of its own, filled in its shade.
TEST(Overview, FittedGridShowsEveryCellAsASeparateMark) {
  std::vector<Cell> cells;
  cells.reserve(2000);
  for (int k = 0; k < 2000; ++k) {
    cells.push_back(
        placed(restingCell("Z" + std::to_string(k), 5.0), 2 + 2 * (k / 50), 4 + 4 * (k % 50)));
  }
  const Net net = testing::netOf(std::move(cells));
  const Options options = netViewOptions();
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{640, 480}}) {
    const ViewTransform fit =
        fittedTo(netPictureBox(net, options, Edition::full()), netViewport(width, height));
    ASSERT_TRUE(fit.isOverview());
    const Canvas canvas = drawnWith(net, options, fit, {width, height});
    const Colour shade = restingShade(potentialLevel(net.cell(0)));
    EXPECT_EQ(regionsOf(canvas, shade), 2000) << width << "x" << height;
  }
}

TEST(Overview, StepsRecolourTheMarksOfCellsThatChanged) {
  Net net =
      testing::netOf({placed(restingCell("A", 5.0), 1, 2), placed(restingCell("B", 1.0), 1, 12)});
  const Options options = netViewOptions();
  Canvas canvas(120, 80, testFont());
  StepDisplay display(options, Edition::full(), canvas);
  display.netLoaded(net);
  const ViewTransform transform{0.5, 0, 0};
  display.setTransform(transform);
  display.redrawView(net, false);
  const OverviewFrame frame{
      options,   Edition::full(),      canvas,
      transform, netViewport(120, 80), gridPitchOf(net, options, Edition::full())};
  const CanvasRect a = overviewMarkRect(net.cell(0), frame);
  const CanvasRect b = overviewMarkRect(net.cell(1), frame);
  const auto centre = [&](const CanvasRect& r) {
    return *canvas.getPixel(r.left + r.width / 2, r.top + r.height / 2);
  };
  net.cell(0).refractoryCount = 3;
  ASSERT_FALSE(display.showStep(net, 1));
  EXPECT_EQ(centre(a), clRed);
  net.cell(0).refractoryCount = 2;
  ASSERT_FALSE(display.showStep(net, 2));
  EXPECT_EQ(centre(a), clLime);
  net.cell(0).refractoryCount = 0;
  const std::vector<std::uint32_t> ended{0};
  display.clearEndedRefractory(net, ended);
  net.cell(0).potential = 10.0;
  ASSERT_FALSE(display.showStep(net, 3));
  EXPECT_EQ(centre(a), clBlue);
  // B's bottom row is in its shade, its top row inside the outline is not.
  EXPECT_EQ(*canvas.getPixel(b.left + b.width / 2, b.bottom() - 2),
            restingShade(potentialLevel(net.cell(1))));
  EXPECT_EQ(*canvas.getPixel(b.left + b.width / 2, b.top + 1), clWhite);
  // Nothing of the overview lies on the command bar's rows.
  for (int y = 0; y < netViewport(120, 80).top; ++y) {
    for (int x = 0; x < 120; ++x) ASSERT_EQ(canvas.row(y)[x], clWhite) << x << "," << y;
  }
}

}  // namespace
}  // namespace zellnetz
