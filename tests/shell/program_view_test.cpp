// The program's view commands: zoom, move, fit, find, the print at 1:1, scrolling the traces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outputs/picture_export.h"
#include "recording_port.h"
#include "shell/program.h"
#include "support/test_support.h"
#include "views/canvas.h"
#include "views/coordinates.h"

namespace zellnetz {
namespace {

using testing::writeFile;

// Cells A … E in a row, each connected to the next; A is stimulated.
constexpr const char* kNet =
    "z A 2 4\r\nc B 5 1\r\nz B 2 12\r\nc C 5 1\r\nz C 2 20\r\nc D 5 1\r\n"
    "z D 6 28\r\nc E 5 1\r\nz E 9 36\r\nf\r\ns 10\r\na 0.5\r\nr 2\r\n";
constexpr const char* kInput = "A 0\r\nA 1\r\n.\r\n";

// Puts a net and an input file into a fresh directory and starts a Program on them, so a test body
// begins with a painted, running program. Members are built in the order declared: the directory
// and the change into it come before the constructor body writes files, and the program, declared
// last, is destroyed before the canvas and port it was given.
class ViewSession {
 public:
  explicit ViewSession(std::vector<std::string> letters, const char* net = kNet)
      : canvas(400, 300, testing::testFont()) {
    writeFile(dir / "netz.txt", net);
    writeFile(dir / "eingabe.txt", kInput);
    // The file names are relative, so the program finds them only because cwd has already moved
    // into dir.
    std::vector<std::string> parameters{"Demo", "netz.txt", "eingabe.txt"};
    parameters.insert(parameters.end(), letters.begin(), letters.end());
    program = std::make_unique<Program>(parameters, Edition::full(), canvas, port);
    program->paint();
    // A fatal ASSERT returns from its function, which a constructor does not allow. After a failed
    // start the test is marked failed but its body still runs.
    EXPECT_TRUE(program->started());
  }

  testing::TempDir dir;
  testing::ScopedCurrentDir cwd{dir.path()};
  Canvas canvas;
  testing::RecordingPort port;
  std::unique_ptr<Program> program;
};

TEST(ProgramView, WheelZoomKeepsThePictureUnderThePointer) {
  ViewSession session({"v"});
  Program& program = *session.program;
  const double x = 130;
  const double y = 80;
  // The steps add up to 1, 3, 2 and -1 from the start, so the last change begins two steps in and
  // alters the scale even if the lower limit cuts it short.
  for (const int steps : {1, 2, -1, -3}) {
    const ViewTransform before = program.viewTransform();
    program.zoomSteps(steps, x, y);
    const ViewTransform after = program.viewTransform();
    EXPECT_NE(after.scale, before.scale) << steps;
    // The same canvas point, mapped back through both transforms, must name the same picture
    // point.
    EXPECT_NEAR(after.toPictureX(x), before.toPictureX(x), 1e-9);
    EXPECT_NEAR(after.toPictureY(y), before.toPictureY(y), 1e-9);
  }
  // Zooming out stops at the whole net, in stops at 4:1.
  program.zoomSteps(-50, x, y);
  // Read before fitView, which replaces the scale.
  const double lowest = program.viewTransform().scale;
  program.fitView();
  // A small net may be fitted at more than 1, yet zooming out still goes down to 1: a fit of 1.6
  // gives a limit of 1, a fit of 0.4 gives 0.4.
  EXPECT_DOUBLE_EQ(lowest, std::min(program.viewTransform().scale, 1.0));
  program.zoomSteps(50, x, y);
  EXPECT_EQ(program.viewTransform().scale, kMaxScale);
}

TEST(ProgramView, FitOneToOneAndFindACell) {
  ViewSession session({"v"});
  Program& program = *session.program;
  program.fitView();
  const CanvasRect viewport = program.netViewport();
  const PictureBox box = program.netExtent();
  const ViewTransform fit = program.viewTransform();
  EXPECT_GE(fit.toCanvasX(box.left), viewport.left - 1e-9);
  EXPECT_LE(fit.toCanvasX(box.right), viewport.right() + 1e-9);
  EXPECT_EQ(program.statusFacts().zoomPercent, fit.scale * 100.0);

  // The net fits unzoomed into 400 x 300: 1:1 is the unzoomed picture.
  program.viewOneToOne();
  EXPECT_TRUE(program.viewTransform().isIdentity());

  program.zoomTo(2.0);
  ASSERT_TRUE(program.centreOnCell("E"));
  // The cast relies on E being in the net, which the ASSERT above has made sure of.
  const auto eIndex = static_cast<std::size_t>(program.simulation().net.findCell("E"));
  const CanvasRect e = program.cellOnCanvas(eIndex);
  EXPECT_NEAR(e.left + e.width / 2.0, viewport.left + viewport.width / 2.0, 1.0);
  EXPECT_NEAR(e.top + e.height / 2.0, viewport.top + viewport.height / 2.0, 1.0);
  EXPECT_EQ(program.cellAt(e.left + e.width / 2, e.top + e.height / 2), eIndex);
  EXPECT_FALSE(program.centreOnCell("X"));

  // Moving by a drag: the picture follows the pointer.
  const ViewTransform before = program.viewTransform();
  program.panBy(30, -12);
  // The picture point that lay under canvas (100, 100) must now lie at (100 + 30, 100 - 12) =
  // (130, 88).
  EXPECT_NEAR(program.viewTransform().toCanvasX(before.toPictureX(100)), 130, 1e-9);
  EXPECT_NEAR(program.viewTransform().toCanvasY(before.toPictureY(100)), 88, 1e-9);
}

// The print writes the picture at 1:1 whatever the zoom; at 1:1 it is the
// canvas itself.
TEST(ProgramView, PrintShowsTheNetUnzoomed) {
  ViewSession plain({"v", "c"});
  plain.program->keyPressed(' ');
  // Back from a zoom: the view wiped and drawn again at 1:1.
  plain.program->zoomTo(3.0);
  plain.program->zoomTo(1.0);
  ASSERT_TRUE(plain.program->viewTransform().isIdentity());
  plain.program->printPicture();
  const std::string unzoomed = testing::readFile(plain.dir / kBitmapFile);

  // Built only after the first print, because its cwd member changes the current directory of the
  // whole process. One step is run here too, so both prints show the same state.
  ViewSession zoomed({"v", "c"});
  zoomed.program->keyPressed(' ');
  zoomed.program->zoomTo(3.0);
  zoomed.program->printPicture();
  EXPECT_EQ(testing::readFile(zoomed.dir / kBitmapFile), unzoomed);
}

TEST(ProgramView, WithoutTheNetViewZoomDoesNothing) {
  ViewSession session({});
  // Drawing raises the revision, so an equal value at the end shows that none of the three calls
  // touched the canvas.
  const std::uint64_t revision = session.canvas.revision();
  session.program->zoomSteps(2, 10, 10);
  session.program->fitView();
  session.program->scrollViewTo(ScrollDirection::Vertical, 500);
  EXPECT_EQ(session.canvas.revision(), revision);
  EXPECT_FALSE(session.program->statusFacts().zoomPercent);
  EXPECT_FALSE(session.program->viewScroll().vertical.needed);
}

// The scroll bars appear once the net is larger than the view, follow a
// zoom, a move and a find, move the view, and go with a fit.
TEST(ProgramView, ScrollBarsFollowTheViewAndMoveIt) {
  ViewSession session({"v"});
  Program& program = *session.program;
  EXPECT_FALSE(program.viewScroll().horizontal.needed);
  EXPECT_FALSE(program.viewScroll().vertical.needed);

  program.zoomTo(2.0);
  ViewScroll scroll = program.viewScroll();
  EXPECT_TRUE(scroll.horizontal.needed);
  EXPECT_TRUE(scroll.vertical.needed);
  const std::uint64_t revision = session.canvas.revision();
  const ViewTransform before = program.viewTransform();
  program.scrollViewTo(ScrollDirection::Horizontal, scroll.horizontal.value + 50);
  EXPECT_GT(session.canvas.revision(), revision);
  // Scroll values count canvas units at the current zoom, the origin counts picture units: 50 at
  // scale 2 moves it by 50 / 2 = 25.
  EXPECT_DOUBLE_EQ(program.viewTransform().originX, before.originX + 25);
  EXPECT_DOUBLE_EQ(program.viewTransform().originY, before.originY);
  EXPECT_EQ(program.viewScroll().horizontal.value, scroll.horizontal.value + 50);

  program.panBy(-30, 0);
  // Dragging the picture left by 30 moves the view right by 30, on top of the 50 scrolled before.
  EXPECT_EQ(program.viewScroll().horizontal.value, scroll.horizontal.value + 80);
  ASSERT_TRUE(program.centreOnCell("E"));
  scroll = program.viewScroll();
  const CanvasRect viewport = program.netViewport();
  const Cell& e = program.simulation().net.cell(
      static_cast<std::size_t>(program.simulation().net.findCell("E")));
  // Scroll value plus half the viewport is the middle of the view in zoomed units, hence the cell
  // centre times the scale of 2.
  EXPECT_NEAR(scroll.horizontal.value + viewport.width / 2.0, 2.0 * cellCentreX(e), 1.0);
  EXPECT_NEAR(scroll.vertical.value + viewport.height / 2.0, 2.0 * cellCentreY(e), 1.0);

  program.fitView();
  EXPECT_FALSE(program.viewScroll().horizontal.needed);
  EXPECT_FALSE(program.viewScroll().vertical.needed);
}

TEST(ProgramView, TraceScrollsWithinTheNetAndKeepsItsStartOverARestart) {
  std::string net;
  for (int k = 0; k < 60; ++k) net += "z N" + std::to_string(k) + "\r\n";
  net += "f\r\ns 10\r\na 0.5\r\nr 2\r\n";
  ViewSession session({"d", "5"}, net.c_str());
  Program& program = *session.program;
  EXPECT_EQ(program.traceStart(), 5);
  program.scrollTrace(-10);
  EXPECT_EQ(program.traceStart(), 1);
  program.scrollTrace(program.traceWindowSize());
  // Holds only while one window forward stays clear of the end stop: 1 + size must not exceed 61 -
  // size, so the window may show at most 30 cells.
  EXPECT_EQ(program.traceStart(), 1 + program.traceWindowSize());
  program.scrollTrace(1000);
  // Starts count from 1, and the last window ends at cell 60; a window of 20 would stop at 41.
  EXPECT_EQ(program.traceStart(), 60 - program.traceWindowSize() + 1);
  program.restart();
  // The restart keeps the scrolled position and does not go back to the 5 given at the start.
  EXPECT_EQ(program.traceStart(), 60 - program.traceWindowSize() + 1);
}

}  // namespace
}  // namespace zellnetz
