// The window tests drive real Qt windows, so one QApplication lives for the
// whole run.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  // Scaling from the environment would move the command texts away from the
  // positions the tests expect.
  ::unsetenv("QT_SCALE_FACTOR");
  ::unsetenv("QT_FONT_DPI");
  ::unsetenv("QT_SCREEN_SCALE_FACTORS");
  ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  ::testing::InitGoogleTest(&argc, argv);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("zellnetz"));
  return RUN_ALL_TESTS();
}
