// The desktop program started as a user starts it, where it cannot open
// its window: it says why and ends with a failure status.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/test_support.h"

namespace zellnetz::testing {
namespace {

// Runs the built zellnetz binary as a child process under a controlled display environment and
// checks how it ends and what it writes to standard error. Each row of the case table becomes one
// test, with its own temporary working directory.
struct StartCase {
  const char* name;
  const char* platform;  // QT_QPA_PLATFORM, or empty for none
  const char* display;   // DISPLAY, or empty for none
  const char* expectedMessage;
};

const StartCase kCases[] = {
    {"NoDisplay", "", "", "no display"},
    {"UnknownPlatformPlugin", "no-such-plugin", "", "the window cannot be opened"},
    {"UnreachableDisplay", "", ":97", "the window cannot be opened"},
};

class ProgramStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ProgramStart, ExplainsAndFails) {
  const StartCase& c = GetParam();
  TempDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Drops what the child would inherit, so that a desktop session running the tests cannot give it
  // a display after all.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    environment.remove(QString::fromLatin1(name));
  // Tests the first character: an empty string leaves the variable unset, which differs from
  // setting it to an empty value.
  if (*c.platform) environment.insert("QT_QPA_PLATFORM", c.platform);
  if (*c.display) environment.insert("DISPLAY", c.display);

  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
  program.start(QString::fromStdString((binaryDir() / "zellnetz").string()),
                {"Demo", "netz.txt", "eingabe.txt", "v"});
  ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end";
  // Checked before the exit code, which means nothing after a crash.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.contains(QString::fromLatin1(c.expectedMessage))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("zellnetz-batch"))) << errors.toStdString();
  EXPECT_FALSE(std::filesystem::exists(dir / "protok.txt"));
}

// The names become part of the test names, so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(WithoutAWindow, ProgramStart, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace zellnetz::testing
