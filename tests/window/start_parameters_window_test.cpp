// What the window shows for its parameters: the pause that --pause starts
// runs with, and a file error about an empty file name.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "qt/status_label.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

TEST(StartParametersWindow, PauseParameterPacesTheRunAndTheStatusSaysHowToChangeIt) {
  WindowUnderTest window(Edition::full(), demoParameters({"v", "--pause=200"}));
  ASSERT_TRUE(window.showAndStart());
  EXPECT_EQ(window.program().pauseMs(), 200);
  // The view option after it was read as before.
  EXPECT_TRUE(window.program().options().netView);
  const QString status = window.form().statusLabel().fullText();
  EXPECT_TRUE(status.contains(QStringLiteral("Pause 200 ms (+ l\u00e4nger, \u2212 k\u00fcrzer)")))
      << status.toStdString();

  // Five steps up to the stop marker take four pauses of 200 ms.
  QElapsedTimer run;
  run.start();
  QTest::keyClick(&window.form(), 'u');
  EXPECT_EQ(window.program().simulation().timeStep, kStepAfterStopMarker);
  EXPECT_GE(run.elapsed(), 4 * 200);

  QTest::keyClick(&window.form(), '+');
  EXPECT_TRUE(window.form().statusLabel().fullText().contains(
      QStringLiteral("Pause 500 ms (+ l\u00e4nger, \u2212 k\u00fcrzer)")));
  QTest::keyClick(&window.form(), '+');
  EXPECT_TRUE(window.form().statusLabel().fullText().contains(
      QStringLiteral("Pause 1000 ms (\u2212 k\u00fcrzer)")));
  // A restart keeps the pause chosen since.
  QTest::mouseClick(&window.form().commandText(CommandText::Restart), Qt::LeftButton);
  EXPECT_EQ(window.program().pauseMs(), 1000);
}

TEST(StartParametersWindow, WithoutThePauseParameterRunsGoAsFastAsTheyCan) {
  WindowUnderTest window(Edition::full(), demoParameters());
  ASSERT_TRUE(window.showAndStart());
  EXPECT_EQ(window.program().pauseMs(), 0);
  EXPECT_TRUE(
      window.form().statusLabel().fullText().contains(QStringLiteral("ohne Pause \u00b7 ")));
}

TEST(StartParametersWindow, AnEmptyFileNameIsNamedInTheMessage) {
  WindowUnderTest window(Edition::full(), {"Demo", "", "eingabe.txt"});
  ASSERT_TRUE(window.showAndStart() || window.program().startupFailed());
  ASSERT_TRUE(waitUntil([&] { return !window.reportedErrors().empty(); }));
  const FileError& error = window.reportedErrors().front();
  EXPECT_EQ(error.text(), "Ung\u00fcltiger Dateiname");
  EXPECT_TRUE(window.form().statusLabel().fullText().contains(
      QStringLiteral("Ung\u00fcltiger Dateiname: (leerer Dateiname)")))
      << window.form().statusLabel().fullText().toStdString();
}

// Loading warns of the names it cut and of the cells left without their
// values; the status text counts the warnings.
TEST(StartParametersWindow, TheStatusTextCountsTheWarningsOfTheLoad) {
  WindowUnderTest window(Edition::full(), demoParameters());
  writeFile(window.dir() / "netz.txt", "z NEURON1 1 2\r\nz NEURON2 1 4\r\nz A 2 2\r\n");
  ASSERT_TRUE(window.showAndStart());
  EXPECT_EQ(window.program().loadWarnings().size(), 5u);
  EXPECT_TRUE(window.form().statusLabel().fullText().startsWith(
      QStringLiteral("Zeittakt: noch keiner \u00b7 5 Warnungen \u00b7 ")))
      << window.form().statusLabel().fullText().toStdString();
}

}  // namespace
}  // namespace zellnetz::testing
