// The window tests drive real Qt windows, so one QApplication lives for the
// whole run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <cstdlib>

#include "support/test_support.h"

namespace {

// Every test starts from the settings of a first start: what one test's
// window remembers must not reach the next test's.
class FreshSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zellnetz"),
              QStringLiteral("zellnetz"))
        .clear();
  }
};

}  // namespace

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
  // What the window remembers goes to a folder of this run, never to the
  // user's own settings.
  const zellnetz::testing::TempDir settings;
  for (const auto format : {QSettings::IniFormat, QSettings::NativeFormat}) {
    QSettings::setPath(format, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
  return RUN_ALL_TESTS();
}
