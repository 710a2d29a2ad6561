// SIGTERM and SIGHUP sent to the window's process: the window closes as on
// "q", during a run after the step in progress, with the log whole.
#include "qt/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QTest>
#include <QTimer>
#include <sstream>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

constexpr std::string_view kLongInput = "A 1\r\n*** 1000000\r\n.\r\n";

// The step of the log's last row when that row is whole (a row begins with
// its line end and holds the step and a column for each cell); else -1.
int lastLoggedStep(const std::string& log) {
  const std::size_t begin = log.rfind("\r\n");
  if (begin == std::string::npos) return -1;
  std::istringstream row(log.substr(begin + 2));
  int step = -1;
  row >> step;
  int columns = 0;
  for (std::string column; row >> column;) ++columns;
  return columns >= 2 ? step : -1;
}

TEST(EndSignals, SigtermDuringARunClosesTheWindowAfterTheStepWithTheLogWhole) {
  WindowUnderTest window(Edition::full(), {"Demo", "netz.txt", "lang.txt"});
  writeFile(window.dir() / "lang.txt", kLongInput);
  ASSERT_TRUE(window.showAndStart());
  const EndSignals endSignals([&window] { window.form().closeOnSignal(); });
  ASSERT_TRUE(endSignals.active());
  QTest::mouseClick(&window.form().commandText(CommandText::OpenLog), Qt::LeftButton);
  ASSERT_TRUE(window.program().logOpen());

  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (window.program().simulation().timeStep < 20) return;
    poll.stop();
    ::raise(SIGTERM);
  });
  poll.start();
  QTest::keyClick(&window.form(), 'u');
  const int steps = window.program().simulation().timeStep;
  EXPECT_GE(steps, 20);
  EXPECT_LT(steps, 1000000);
  ASSERT_TRUE(waitUntil([&] { return !window.form().isVisible(); }));
  EXPECT_FALSE(window.program().logOpen());
  EXPECT_EQ(lastLoggedStep(readFile(window.dir() / "logfile.txt")), steps - 1);
}

TEST(EndSignals, SighupWhileIdleClosesTheWindowAndItsLog) {
  WindowUnderTest window(Edition::full(), demoParameters());
  ASSERT_TRUE(window.showAndStart());
  const EndSignals endSignals([&window] { window.form().closeOnSignal(); });
  QTest::mouseClick(&window.form().commandText(CommandText::OpenLog), Qt::LeftButton);
  QTest::keyClick(&window.form(), ' ');
  QTest::keyClick(&window.form(), ' ');
  ASSERT_TRUE(window.program().logOpen());
  ::raise(SIGHUP);
  ASSERT_TRUE(waitUntil([&] { return !window.form().isVisible(); }));
  EXPECT_FALSE(window.program().logOpen());
  EXPECT_EQ(lastLoggedStep(readFile(window.dir() / "logfile.txt")), 1);
}

}  // namespace
}  // namespace zellnetz::testing
