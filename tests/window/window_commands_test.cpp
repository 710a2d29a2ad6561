// Keys, mouse presses and clicks on the window turn into the program's
// commands.

#include <gtest/gtest.h>

#include <QTest>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

class WindowCommands : public ::testing::TestWithParam<const Edition*> {
 protected:
  void SetUp() override {
    window_ = std::make_unique<WindowUnderTest>(*GetParam(), demoParameters());
    ASSERT_TRUE(window_->showAndStart());
    ASSERT_TRUE(program().started());
    ASSERT_EQ(timeStep(), 0);
  }

  MainWindow& form() { return window_->form(); }
  Program& program() { return window_->program(); }
  int timeStep() { return program().simulation().timeStep; }
  CommandTextLabel& text(CommandText id) { return form().commandText(id); }

  std::unique_ptr<WindowUnderTest> window_;
};

TEST_P(WindowCommands, OnlySpaceOfTheOrdinaryKeysRunsAStep) {
  struct Case {
    char key;
    int stepsRun;
  };
  const Case cases[] = {{' ', 1}, {'U', 0}, {'Q', 0}, {'x', 0}, {'1', 0}, {' ', 1}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key);
    QTest::keyClick(&form(), c.key);
    expected += c.stepsRun;
    EXPECT_EQ(timeStep(), expected);
  }
  EXPECT_TRUE(form().isVisible());
}

TEST_P(WindowCommands, AnyButtonPressedOnEinzelzyklenRunsOneStep) {
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  int expected = 0;
  for (Qt::MouseButton button : buttons) {
    SCOPED_TRACE(button);
    QTest::mousePress(&text(CommandText::SingleStep), button);
    EXPECT_EQ(timeStep(), ++expected);
    QTest::mouseRelease(&text(CommandText::SingleStep), button);
    EXPECT_EQ(timeStep(), expected) << "the release must not run a second step";
  }
}

TEST_P(WindowCommands, URunsUntilTheStopMarkerAndRestoresThePointer) {
  QTest::keyClick(&form(), 'u');
  EXPECT_EQ(timeStep(), kStepAfterStopMarker);
  EXPECT_EQ(form().cursor().shape(), Qt::ArrowCursor);
}

TEST_P(WindowCommands, SimulationBisStopRunsUntilTheStopMarker) {
  QTest::mouseClick(&text(CommandText::RunUntilStop), Qt::LeftButton);
  EXPECT_EQ(timeStep(), kStepAfterStopMarker);
  EXPECT_EQ(form().cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(text(CommandText::RunUntilStop).cursor().shape(), Qt::PointingHandCursor);
}

TEST_P(WindowCommands, NeustartStartsAgainFromStepZero) {
  QTest::keyClick(&form(), 'u');
  ASSERT_EQ(timeStep(), kStepAfterStopMarker);
  QTest::mouseClick(&text(CommandText::Restart), Qt::LeftButton);
  EXPECT_EQ(timeStep(), 0);
  EXPECT_TRUE(program().started());
  EXPECT_TRUE(text(CommandText::RestartBusy).isHidden());
  EXPECT_EQ(text(CommandText::Restart).cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form().cursor().shape(), Qt::ArrowCursor);
  // The input is read from its start again, so the run stops where it did.
  QTest::keyClick(&form(), 'u');
  EXPECT_EQ(timeStep(), kStepAfterStopMarker);
}

TEST_P(WindowCommands, ARightClickOnNeustartDoesNothing) {
  QTest::keyClick(&form(), ' ');
  QTest::mouseClick(&text(CommandText::Restart), Qt::RightButton);
  EXPECT_EQ(timeStep(), 1);
}

// Without a view option the start-up leaves the command bar out; a left
// click elsewhere in the window draws it, and the window shows it.
TEST_P(WindowCommands, ALeftClickElsewhereRedrawsTheCommandBar) {
  // At the right end of the bar, past the command texts and the status text.
  const QRect lastText = text(CommandText::CloseLog).geometry();
  const QPoint barPoint(form().width() - 4, lastText.center().y());
  const QPoint elsewhere(form().width() / 2, form().height() / 2);
  const auto barShown = [&] {
    const Colour onCanvas = *form().canvas().getPixel(barPoint.x(), barPoint.y());
    const QRgb onScreen = form().grab().toImage().pixel(barPoint) & 0xFFFFFF;
    return onCanvas == clLime && onScreen == clLime;
  };
  ASSERT_FALSE(barShown());
  QTest::mouseClick(&form(), Qt::RightButton, {}, elsewhere);
  QTest::qWait(20);
  EXPECT_FALSE(barShown()) << "only the left button redraws";
  QTest::mouseClick(&form(), Qt::LeftButton, {}, elsewhere);
  EXPECT_TRUE(waitUntil(barShown));
  EXPECT_EQ(timeStep(), 0);
}

void openLogAndStepTwice(WindowUnderTest& window) {
  QTest::mouseClick(&window.form().commandText(CommandText::OpenLog), Qt::LeftButton);
  ASSERT_TRUE(window.program().logOpen());
  QTest::keyClick(&window.form(), ' ');
  QTest::keyClick(&window.form(), ' ');
}

// "q" leaves the same complete log file as "Logfile schließen" does.
TEST_P(WindowCommands, QEndsTheProgramAndClosesAnOpenLog) {
  std::string logClosedByCommand;
  {
    // Its own current directory while it lives.
    WindowUnderTest other(*GetParam(), demoParameters());
    ASSERT_TRUE(other.showAndStart());
    openLogAndStepTwice(other);
    QTest::mouseClick(&other.form().commandText(CommandText::CloseLog), Qt::LeftButton);
    ASSERT_FALSE(other.program().logOpen());
    logClosedByCommand = readFile(other.dir() / "logfile.txt");
  }
  ASSERT_FALSE(logClosedByCommand.empty());

  openLogAndStepTwice(*window_);
  QTest::keyClick(&form(), 'q');
  EXPECT_FALSE(program().logOpen());
  EXPECT_TRUE(form().port().quitRequested());
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(readFile(window_->dir() / "logfile.txt"), logClosedByCommand);
}

TEST_P(WindowCommands, ClosingTheWindowClosesAnOpenLog) {
  QTest::mouseClick(&text(CommandText::OpenLog), Qt::LeftButton);
  ASSERT_TRUE(program().logOpen());
  form().close();
  EXPECT_FALSE(program().logOpen());
}

TEST_P(WindowCommands, StateDumpAndPictureWriteTheirFiles) {
  QTest::mouseClick(&text(CommandText::Dump), Qt::LeftButton);
  QTest::mouseClick(&text(CommandText::Print), Qt::LeftButton);
  QTest::keyClick(&form(), 'b');
  for (const char* name : {"zustand.txt", "bild.pcl", "bild.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(window_->dir() / name));
  }
  EXPECT_TRUE(text(CommandText::DumpBusy).isHidden());
  EXPECT_TRUE(text(CommandText::PrintBusy).isHidden());
}

// Keys that come while a run presents its steps wait in the queue: showing
// the window during a run must not handle them.
TEST_P(WindowCommands, PresentingDuringARunLeavesQueuedKeysWaiting) {
  QCoreApplication::postEvent(&form(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
  QTest::qWait(QtWindowPort::kPresentIntervalMs + 10);
  // qWait handled the first key; queue another and present before the loop runs.
  ASSERT_EQ(timeStep(), 1);
  QCoreApplication::postEvent(&form(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
  form().port().presentDuringRun();
  EXPECT_EQ(timeStep(), 1);
  ASSERT_TRUE(waitUntil([&] { return timeStep() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, WindowCommands,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

}  // namespace
}  // namespace zellnetz::testing
