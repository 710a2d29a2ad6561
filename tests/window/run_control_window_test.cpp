// A run until stop in the real window: Escape, closing, keys typed meanwhile,
// and the pace keys.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sstream>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// A stop marker a million steps on: far longer than any test waits.
constexpr std::string_view kLongInput = "A 1\r\n*** 1000000\r\n.\r\n";
constexpr int kLongRunSteps = 1000000;

class RunControlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<WindowUnderTest>(
        Edition::full(), std::vector<std::string>{"Demo", "netz.txt", "lang.txt"});
    writeFile(window_->dir() / "lang.txt", kLongInput);
    ASSERT_TRUE(window_->showAndStart());
    ASSERT_TRUE(program().started());
  }

  MainWindow& form() { return window_->form(); }
  Program& program() { return window_->program(); }
  int timeStep() { return program().simulation().timeStep; }
  // Calls `action` from inside the event loop as soon as `condition` holds:
  // a run lets timers through between its steps and in its pauses, so the
  // condition is looked at while the run goes on, however loaded the machine.
  void whenReached(std::function<bool()> condition, std::function<void()> action) {
    auto* poll = new QTimer(&form());
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, &form(),
                     [poll, condition = std::move(condition), action = std::move(action)] {
                       if (!condition()) return;
                       poll->stop();
                       poll->deleteLater();
                       action();
                     });
    poll->start();
  }
  std::function<bool()> stepReached(int step) {
    return [this, step] { return timeStep() >= step; };
  }
  // Types `key` once `condition` holds.
  void typeWhen(std::function<bool()> condition, Qt::Key key, char text = 0) {
    whenReached(std::move(condition), [this, key, text] {
      if (text != 0) {
        QTest::keyClick(&form(), text);
      } else {
        QTest::keyClick(&form(), key);
      }
      if (key == Qt::Key_Escape) escapeTyped_.start();
    });
  }

  std::unique_ptr<WindowUnderTest> window_;
  QElapsedTimer escapeTyped_;
};

TEST_F(RunControlWindow, EscapeStopsAMillionStepRunWithinASecond) {
  typeWhen(stepReached(50), Qt::Key_Escape);
  QTest::keyClick(&form(), 'u');
  ASSERT_TRUE(escapeTyped_.isValid()) << "the run did not look at Escape";
  EXPECT_LT(escapeTyped_.elapsed(), 1000);
  EXPECT_GT(timeStep(), 0);
  EXPECT_LT(timeStep(), kLongRunSteps);
  EXPECT_FALSE(program().running());
  EXPECT_FALSE(program().inputEnded());
  EXPECT_EQ(form().cursor().shape(), Qt::ArrowCursor);

  // Escape outside a run does nothing.
  const int stopped = timeStep();
  QTest::keyClick(&form(), Qt::Key_Escape);
  EXPECT_EQ(timeStep(), stopped);
}

TEST_F(RunControlWindow, EscapeStopsARunStartedByClickAndRestoresItsPointer) {
  typeWhen(stepReached(20), Qt::Key_Escape);
  QTest::mouseClick(&form().commandText(CommandText::RunUntilStop), Qt::LeftButton);
  EXPECT_LT(timeStep(), kLongRunSteps);
  EXPECT_EQ(form().commandText(CommandText::RunUntilStop).cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RunControlWindow, ASpaceTypedDuringARunGivesOneStepAfterIt) {
  int typedAt = -1;
  whenReached(stepReached(10), [&] {
    typedAt = timeStep();
    QTest::keyClick(&form(), ' ');
  });
  typeWhen([&] { return typedAt >= 0 && timeStep() >= typedAt + 10; }, Qt::Key_Escape);
  QTest::keyClick(&form(), 'u');
  const int afterRun = timeStep();
  ASSERT_LT(afterRun, kLongRunSteps);
  ASSERT_TRUE(waitUntil([&] { return timeStep() == afterRun + 1; }));
  QTest::qWait(100);
  EXPECT_EQ(timeStep(), afterRun + 1);
}

TEST_F(RunControlWindow, ClosingDuringARunStopsItAndClosesTheLogWhole) {
  QTest::mouseClick(&form().commandText(CommandText::OpenLog), Qt::LeftButton);
  ASSERT_TRUE(program().logOpen());
  whenReached(stepReached(20), [this] { form().close(); });
  QTest::keyClick(&form(), 'u');
  EXPECT_LT(timeStep(), kLongRunSteps);
  EXPECT_FALSE(form().isVisible());
  EXPECT_FALSE(program().logOpen());
  // Every step's row is in the file, up to the last step that ran.
  const std::string log = readFile(window_->dir() / "logfile.txt");
  const std::size_t lastLine = log.rfind("\r\n");
  ASSERT_NE(lastLine, std::string::npos);
  std::istringstream row(log.substr(lastLine + 2));
  int step = -1;
  row >> step;
  EXPECT_EQ(step, timeStep() - 1);
}

TEST_F(RunControlWindow, PaceKeysSetThePauseAndEscapeCutsAPauseShort) {
  for (int i = 0; i < 3; ++i) QTest::keyClick(&form(), '+');
  EXPECT_EQ(program().pauseMs(), 5);
  EXPECT_TRUE(form().statusLabel().fullText().contains(QStringLiteral("Pause 5 ms")));
  QTest::keyClick(&form(), '-');
  EXPECT_EQ(program().pauseMs(), 2);
  for (int i = 0; i < 12; ++i) QTest::keyClick(&form(), '+');
  EXPECT_EQ(program().pauseMs(), 1000);
  EXPECT_EQ(timeStep(), 0);

  // The first step, then a pause of a second that Escape ends.
  typeWhen(stepReached(1), Qt::Key_Escape);
  QElapsedTimer run;
  run.start();
  QTest::keyClick(&form(), 'u');
  EXPECT_EQ(timeStep(), 1);
  EXPECT_LT(run.elapsed(), 1000);
}

TEST_F(RunControlWindow, AStepOfAPacedRunWaitsThePause) {
  for (int i = 0; i < 8; ++i) QTest::keyClick(&form(), '+');
  ASSERT_EQ(program().pauseMs(), 200);
  QStringList seen;
  whenReached(stepReached(1), [&] { seen << form().statusLabel().fullText(); });
  typeWhen(stepReached(3), Qt::Key_Escape);
  QElapsedTimer run;
  run.start();
  QTest::keyClick(&form(), 'u');
  // Escape came in the pause after the third step; two whole pauses came
  // before it.
  EXPECT_EQ(timeStep(), 3);
  EXPECT_GE(run.elapsed(), 400);
  ASSERT_EQ(seen.size(), 1);
  EXPECT_TRUE(seen.front().contains(QStringLiteral("l\u00e4uft"))) << seen.front().toStdString();
  EXPECT_FALSE(form().statusLabel().fullText().contains(QStringLiteral("l\u00e4uft")));
}

// A click on "Space=Einzelzyklen" during a run is held back like a key and
// gives its one step after the run.
TEST_F(RunControlWindow, AClickOnSingleStepDuringARunGivesOneStepAfterIt) {
  int clickedAt = -1;
  whenReached(stepReached(10), [&] {
    clickedAt = timeStep();
    QTest::mouseClick(&form().commandText(CommandText::SingleStep), Qt::LeftButton);
  });
  typeWhen([&] { return clickedAt >= 0 && timeStep() >= clickedAt + 10; }, Qt::Key_Escape);
  QTest::keyClick(&form(), 'u');
  const int afterRun = timeStep();
  ASSERT_LT(afterRun, kLongRunSteps);
  ASSERT_TRUE(waitUntil([&] { return timeStep() == afterRun + 1; }));
  QTest::qWait(100);
  EXPECT_EQ(timeStep(), afterRun + 1);
}

}  // namespace
}  // namespace zellnetz::testing
