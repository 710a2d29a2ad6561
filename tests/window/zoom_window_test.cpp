// The window's zoom, move and find, and the wheel in the table view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <string>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Sends wheel, mouse and key events to a real window and reads the outcome back from the program's
// view state. A test calls open() first, which builds and starts the window; wheel() and mouse()
// then build the events by hand, with positions in window coordinates. The tests with option "v"
// work on the net view, where the view transform ties canvas points to picture points. The last
// one opens the window without it, and there the same wheel moves the rows of a table.
class ZoomWindow : public ::testing::Test {
 protected:
  // The window with `options`; `net` replaces the fixture net first.
  void open(std::vector<std::string> options, const std::string& net = {}) {
    window_ =
        std::make_unique<WindowUnderTest>(Edition::full(), demoParameters(std::move(options)));
    // Only now, as the constructor has just written the fixture net, and before the start-up reads
    // the file.
    if (!net.empty()) writeFile(window_->dir() / "netz.txt", net);
    ASSERT_TRUE(window_->showAndStart());
  }
  MainWindow& form() { return window_->form(); }
  Program& program() { return window_->program(); }

  // Positive notches zoom in or scroll up. Qt counts 120 units for a notch, so -2 notches send
  // -240.
  void wheel(QPoint at, int notches) {
    QWheelEvent event(QPointF(at), QPointF(form().mapToGlobal(at)), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form(), &event);
  }
  // `button` is the one that changed, `held` those down after the event: a press names its button
  // in both, a release only in `button`, a move only in `held`.
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), QPointF(form().mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(&form(), &event);
  }

  std::unique_ptr<WindowUnderTest> window_;
};

// A (list index 1) is drawn around (26, 56).
constexpr QPoint kCellA{26, 56};

TEST_F(ZoomWindow, WheelZoomKeepsTheCellUnderThePointer) {
  open({"v"});
  ASSERT_EQ(program().cellAt(kCellA.x(), kCellA.y()), 1u);
  // The picture coordinate under the pointer is the fixed point of the zoom, so it must come out
  // the same after each turn of the wheel.
  const double pictureX = program().viewTransform().toPictureX(kCellA.x());
  for (const int notches : {1, 2, 3, -1}) {
    wheel(kCellA, notches);
    EXPECT_EQ(program().cellAt(kCellA.x(), kCellA.y()), 1u) << notches;
    EXPECT_NEAR(program().viewTransform().toPictureX(kCellA.x()), pictureX, 1e-9);
  }
  // The turns add up to 1 + 2 + 3 - 1 = 5 notches, hence five factors. The 305 % below fits a step
  // of 1.25, whose fifth power is about 3.05.
  EXPECT_DOUBLE_EQ(program().viewTransform().scale,
                   kZoomStep * kZoomStep * kZoomStep * kZoomStep * kZoomStep);
  EXPECT_TRUE(form().statusLabel().fullText().contains(QStringLiteral("Zoom 305 %")))
      << form().statusLabel().fullText().toStdString();
}

TEST_F(ZoomWindow, DragWithTheMiddleButtonOrCtrlLeftMovesTheView) {
  open({"v"});
  mouse(QEvent::MouseButtonPress, {200, 200}, Qt::MiddleButton, Qt::MiddleButton);
  mouse(QEvent::MouseMove, {230, 190}, Qt::NoButton, Qt::MiddleButton);
  mouse(QEvent::MouseButtonRelease, {230, 190}, Qt::MiddleButton, Qt::NoButton);
  // The origin moves against the pointer: 30 to the right and 10 up give -30 and +10. Cell A,
  // drawn at (26, 56) before, is now found at (56, 46).
  EXPECT_DOUBLE_EQ(program().viewTransform().originX, -30);
  EXPECT_DOUBLE_EQ(program().viewTransform().originY, 10);
  ASSERT_EQ(program().cellAt(kCellA.x() + 30, kCellA.y() - 10), 1u);

  // The same way back with the other button, so the two drags must cancel out exactly.
  mouse(QEvent::MouseButtonPress, {230, 190}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  mouse(QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  mouse(QEvent::MouseButtonRelease, {200, 200}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  EXPECT_TRUE(program().viewTransform().isIdentity());
}

// Edit mode begun with Ctrl+E during a Ctrl+left drag takes the button's
// release: the pointer moving afterwards no longer moves the view.
TEST_F(ZoomWindow, APanEndsWhenEditModeBeginsDuringIt) {
  open({"v"});
  mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  mouse(QEvent::MouseMove, {210, 200}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  QTest::keyClick(&form(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(form().editing());
  mouse(QEvent::MouseButtonRelease, {210, 200}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  // Taken after edit mode has begun and the button is up, so that only the move below is measured.
  const ViewTransform before = program().viewTransform();
  mouse(QEvent::MouseMove, {300, 260}, Qt::NoButton, Qt::NoButton);
  EXPECT_DOUBLE_EQ(program().viewTransform().originX, before.originX);
  EXPECT_DOUBLE_EQ(program().viewTransform().originY, before.originY);
}

TEST_F(ZoomWindow, CtrlZeroFitsAndCtrlOneReturnsToOneToOne) {
  open({"v"});
  QTest::keyClick(&form(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(program().viewState().fitted);
  EXPECT_GT(program().viewTransform().scale, 1.0);  // two cells fill the window magnified
  QTest::keyClick(&form(), Qt::Key_1, Qt::ControlModifier);
  // Ctrl+1 resets the origin along with the scale, since the fit before may have changed both.
  EXPECT_TRUE(program().viewTransform().isIdentity());
  QTest::keyClick(&form(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(program().viewTransform().scale, kZoomStep);
  // Plain "+" stays the pace key.
  QTest::keyClick(&form(), '+');
  EXPECT_DOUBLE_EQ(program().viewTransform().scale, kZoomStep);
  EXPECT_GT(program().pauseMs(), 0);
}

TEST_F(ZoomWindow, CtrlFCentresTheNamedCellAndMarksItForAMoment) {
  open({"v"});
  // Zoomed in first, so that the centring is checked at a scale other than 1.
  QTest::keyClick(&form(), Qt::Key_Plus, Qt::ControlModifier);
  form().setFindDialogHook([] { return QStringLiteral("B"); });
  QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier);
  const CanvasRect viewport = program().netViewport();
  // B has list index 0 although the net file names it after A.
  const CanvasRect b = program().cellOnCanvas(0);
  // Cell and viewport have whole-pixel edges, so their centres may lie up to a pixel apart.
  EXPECT_NEAR(b.left + b.width / 2.0, viewport.left + viewport.width / 2.0, 1.0);
  EXPECT_NEAR(b.top + b.height / 2.0, viewport.top + viewport.height / 2.0, 1.0);
  EXPECT_TRUE(form().foundCellMark().contains(b.left + b.width / 2, b.top + b.height / 2));
  EXPECT_TRUE(waitUntil([&] { return form().foundCellMark().isNull(); }));
}

// The handle of a scroll bar, where a user grabs it.
QRect handleOf(const QScrollBar& bar) {
  // Filled in by hand because QScrollBar's own initStyleOption() is protected. The range, the
  // position and the page step decide where the style puts the handle and how long it is.
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  // Styles read the direction from this state flag too, not only from the orientation.
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                     &bar);
}

TEST_F(ZoomWindow, ScrollBarsShowOnALargeNetMoveTheViewAndGoWithAFit) {
  // A at the top left, Z far beyond the window's right and bottom edges.
  open({"v"}, "z A 2 4\r\nz Z 120 400\r\nf\r\ns 1.0\r\na 0.5\r\nr 1\r\n");
  const ViewScrollBars& bars = form().scrollBars();
  QScrollBar& horizontal = bars.horizontal();
  QScrollBar& vertical = bars.vertical();
  ASSERT_TRUE(horizontal.isVisible());
  ASSERT_TRUE(vertical.isVisible());
  // bottom() and right() name the last pixel inside, so a bar flush with the edge ends at the size
  // minus one.
  EXPECT_EQ(horizontal.geometry().bottom(), form().height() - 1);
  EXPECT_EQ(vertical.geometry().right(), form().width() - 1);
  // The canvas keeps the window's size under the bars.
  EXPECT_EQ(form().canvas().width(), form().width());
  EXPECT_TRUE(program().viewTransform().isIdentity());

  // A step of the bar moves the view by a tenth of its width, in whole pixels.
  horizontal.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  const CanvasRect viewport = program().netViewport();
  // Rounded down to whole pixels: a viewport 1005 wide would move by 100.
  EXPECT_DOUBLE_EQ(program().viewTransform().originX, std::floor(viewport.width / 10.0));
  EXPECT_EQ(program().viewScroll().horizontal.value, horizontal.value());

  // Dragging the vertical handle down moves the picture up.
  const QPoint grip = handleOf(vertical).center();
  QTest::mousePress(&vertical, Qt::LeftButton, Qt::NoModifier, grip);
  QTest::mouseMove(&vertical, grip + QPoint(0, 60));
  QTest::mouseRelease(&vertical, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 60));
  // The handle's short way stands for the whole range of the picture, so 60 pixels of the handle
  // move the view by more than 60.
  EXPECT_GT(program().viewTransform().originY, 60.0);
  EXPECT_EQ(program().viewScroll().vertical.value, vertical.value());
  // The vertical bar counts from the top of the viewport, so that offset comes off before the
  // value equals the origin.
  EXPECT_EQ(vertical.value() - viewport.top, program().viewTransform().originY);

  // The bars follow a move by the keys, and go when the whole net fits.
  const int before = horizontal.value();
  QTest::keyClick(&form(), Qt::Key_Right, Qt::ControlModifier);
  // The key moves by the same tenth as the bar's single step; the integer division rounds down
  // like the floor above.
  EXPECT_EQ(horizontal.value(), before + viewport.width / 10);
  QTest::keyClick(&form(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_FALSE(horizontal.isVisible());
  EXPECT_FALSE(vertical.isVisible());
}

TEST_F(ZoomWindow, ScrollBarsFollowTheZoomOfASmallNet) {
  // A where the demo net has it, B some way right of and below it.
  open({"v"}, "z A 2 2\r\nz B 20 60\r\nf\r\ns 1.0\r\na 0.5\r\nr 1\r\n");
  ASSERT_EQ(program().cellAt(kCellA.x(), kCellA.y()), 1u);
  EXPECT_FALSE(form().scrollBars().horizontal().isVisible());
  EXPECT_FALSE(form().scrollBars().vertical().isVisible());
  // The zoom holds A in place near the top left, so B moves right and down with each notch until
  // the net no longer fits the window.
  for (int k = 0; k < 8; ++k) wheel(kCellA, 1);
  EXPECT_TRUE(form().scrollBars().horizontal().isVisible());
  EXPECT_TRUE(form().scrollBars().vertical().isVisible());
  EXPECT_EQ(form().scrollBars().horizontal().value(), program().viewScroll().horizontal.value);
  QTest::keyClick(&form(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_FALSE(form().scrollBars().horizontal().isVisible());
}

TEST_F(ZoomWindow, TheWheelScrollsTheTableView) {
  std::string net;
  // Forty cells are more than the 24 rows the table shows, so there is something to scroll.
  for (int k = 0; k < 40; ++k) net += "z N" + std::to_string(k) + "\r\n";
  net += "f\r\ns 1.0\r\na 0.5\r\nr 1\r\n";
  open({}, net);
  ASSERT_EQ(program().traceStart(), 1);
  wheel({300, 300}, -2);
  // Two notches towards the user move three rows each: 1 + 2 * 3 = 7.
  EXPECT_EQ(program().traceStart(), 7);
  QTest::keyClick(&form(), Qt::Key_PageDown);
  // A full page on from 7 would pass the end, so the start stops at 40 - 24 + 1 = 17.
  EXPECT_EQ(program().traceStart(), 17);  // the last full window of 24
  QTest::keyClick(&form(), Qt::Key_PageUp);
  // A page back from 17 would fall below the first row and is held at 1.
  EXPECT_EQ(program().traceStart(), 1);
  // The wheel has not zoomed the hidden net view on the way.
  EXPECT_TRUE(program().viewTransform().isIdentity());
}

}  // namespace
}  // namespace zellnetz::testing
