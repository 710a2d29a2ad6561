// The plot window "Verlauf": opened by F2, filled by a run, cells chosen, clicks and the wheel.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "qt/plot_area.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Sends synthetic key, mouse, wheel and menu events to a real main window and checks the plot
// window against the program's plot history, the view's layout and single canvas pixels. Every
// test builds its own window, so traces and held steps start fresh. The plot does not exist until
// F2 or the cell menu opens it, so a test must do one of these before it calls plot().
class PlotWindowTest : public ::testing::Test {
 protected:
  // A failed assertion here makes GoogleTest skip the test body, so no test works on a window that
  // did not start.
  void SetUp() override {
    window_ = std::make_unique<WindowUnderTest>(Edition::full(), demoParameters({"v"}));
    ASSERT_TRUE(window_->showAndStart());
  }
  MainWindow& form() { return window_->form(); }
  Program& program() { return window_->program(); }
  PlotWindow& plot() { return *form().plotWindow(); }

  // The assertions end only this helper, not the calling test, which goes on after a failure. The
  // plot is opened before U starts the run, and the wait keeps callers from reading a half-filled
  // history.
  void openPlotAndRun() {
    QTest::keyClick(&form(), Qt::Key_F2);
    ASSERT_NE(form().plotWindow(), nullptr);
    QTest::keyClick(&form(), Qt::Key_U);
    ASSERT_TRUE(waitUntil([&] { return !program().running(); }));
  }
  // Counts exact colour matches, with the right and bottom edges excluded. The layout is read anew
  // on each call, so a count after a restart uses the current raster.
  int countInRaster(Colour colour) {
    const PlotRect& raster = plot().view().layout().raster;
    int count = 0;
    for (int y = raster.top; y < raster.bottom; ++y) {
      for (int x = raster.left; x < raster.right; ++x)
        count += plot().canvas().getPixel(x, y) == colour;
    }
    return count;
  }

  std::unique_ptr<WindowUnderTest> window_;
};

// A (list index 1) is drawn around (26, 56).
constexpr QPoint kCellA{26, 56};

TEST_F(PlotWindowTest, F2OpensVerlaufBesideTheWindowAndARunFillsIt) {
  ASSERT_EQ(form().plotWindow(), nullptr);
  openPlotAndRun();
  EXPECT_TRUE(plot().isVisible());
  EXPECT_EQ(plot().windowTitle(), QStringLiteral("Verlauf"));
  EXPECT_FALSE(plot().isModal());
  EXPECT_EQ(program().plotHistory().heldSteps(), static_cast<std::uint64_t>(kStepAfterStopMarker));
  // A fires after its stimuli in steps 1 and 3, B after A's spikes.
  EXPECT_GT(countInRaster(clBlack), 0);
  // A restart starts the plot afresh.
  form().run([&] { program().restart(); });
  EXPECT_EQ(program().plotHistory().heldSteps(), 0U);
  EXPECT_EQ(countInRaster(clBlack), 0);
}

TEST_F(PlotWindowTest, ChoosingACellAddsItsTrace) {
  // Stands in for the user's choice in the context menu. The explicit return type is needed
  // because the lambda returns both a QAction* and nullptr.
  form().setMenuHook([](QMenu& menu) -> QAction* {
    for (QAction* action : menu.actions()) {
      if (action->text() == QStringLiteral("Im Verlauf zeigen")) return action;
    }
    return nullptr;
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, kCellA, form().mapToGlobal(kCellA));
  QApplication::sendEvent(&form(), &event);
  ASSERT_NE(form().plotWindow(), nullptr) << "the entry opens the plot";
  ASSERT_EQ(program().plotHistory().traces().size(), 1U);
  EXPECT_EQ(program().plotHistory().traces()[0].name, "A");

  plot().nameField().setText(QStringLiteral("B"));
  // Return commits the typed name. B is added behind A, so A stays trace 0, whose colour is
  // counted below.
  QTest::keyClick(&plot().nameField(), Qt::Key_Return);
  ASSERT_EQ(program().plotHistory().traces().size(), 2U);
  EXPECT_EQ(program().plotHistory().traces()[1].name, "B");

  QTest::keyClick(&form(), Qt::Key_U);
  ASSERT_TRUE(waitUntil([&] { return !program().running(); }));
  const PlotRect& traces = plot().view().layout().traces;
  int red = 0;
  for (int y = traces.top; y < traces.bottom; ++y) {
    for (int x = traces.left; x < traces.right; ++x)
      red += plot().canvas().getPixel(x, y) == traceColour(0);
  }
  // The bound is on pixels, not columns: with a width of 200, more than 100 matching pixels are
  // needed.
  EXPECT_GT(red, traces.width() / 2) << "A's trace and its dashed threshold";
}

TEST_F(PlotWindowTest, AClickOnAMarkCentresTheNetViewOnThatCell) {
  openPlotAndRun();
  // A (list index 1) fires in step 2, after the stimulus of step 1.
  const PlotView& view = plot().view();
  const PlotRect& raster = view.layout().raster;
  const int x = raster.left + static_cast<int>(view.timeAxis().columnOf(2)) + 1;
  // Aims at three quarters of the raster's height, for list index 1. Multiplying first matters in
  // integers: a height of 50 gives 37, while 3 / 4 alone would be 0.
  const int y = raster.top + raster.height() * 3 / 4;
  // Asking the view first separates a badly aimed point from a click that is handled wrongly.
  const PlotHit hit = view.hitAt(x, y, {program().plotHistory(), program().simulation().net});
  ASSERT_EQ(hit.fired, 1U) << hit.text;
  const QPoint point(x, y);
  QTest::mouseClick(&plot().area(), Qt::LeftButton, Qt::NoModifier, point);
  const CanvasRect cell = program().cellOnCanvas(1);
  const CanvasRect shown = program().netViewport();
  // Compares centres, not corners, within two pixels. Dividing by 2.0 keeps the half pixel of an
  // odd width.
  EXPECT_NEAR(cell.left + cell.width / 2.0, shown.left + shown.width / 2.0, 2.0);
  EXPECT_NEAR(cell.top + cell.height / 2.0, shown.top + shown.height / 2.0, 2.0);
  ASSERT_EQ(program().plotHistory().traces().size(), 1U);
  EXPECT_EQ(program().plotHistory().traces()[0].cell, 1U);
}

TEST_F(PlotWindowTest, TheWheelZoomsInTimeAndCtrl0FitsAgain) {
  openPlotAndRun();
  const int fitted = plot().view().timeAxis().level();
  const int x = plot().view().layout().raster.left + 40;
  // One wheel notch with a negative vertical delta, which raises the level by exactly one.
  // sendEvent delivers it before returning, so the checks can follow at once.
  QWheelEvent in(QPointF(x, 50), QPointF(plot().area().mapToGlobal(QPoint(x, 50))), QPoint(),
                 QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(&plot().area(), &in);
  EXPECT_EQ(plot().view().timeAxis().level(), fitted + 1);
  EXPECT_FALSE(plot().view().fitted());
  QTest::keyClick(&plot(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(plot().view().fitted());
  EXPECT_EQ(plot().view().timeAxis().level(), fitted);
}

}  // namespace
}  // namespace zellnetz::testing
