// File errors reach the user as a message box; a start-up that fails
// reports once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

class WindowErrors : public ::testing::TestWithParam<const Edition*> {
 protected:
  const Edition& edition() const { return *GetParam(); }
};

TEST_P(WindowErrors, MissingInputFileIsReportedOnceWithItsName) {
  WindowUnderTest window(edition(), {"Demo", "netz.txt", "fehlt.txt"});
  ASSERT_TRUE(window.showAndStart());
  ASSERT_EQ(window.reportedErrors().size(), 1u);
  EXPECT_EQ(window.reportedErrors()[0].cause, FileErrorCause::NotFound);
  EXPECT_EQ(window.reportedErrors()[0].fileName, "fehlt.txt");
  EXPECT_FALSE(window.program().started());
  EXPECT_EQ(window.form().cursor().shape(), Qt::WaitCursor);

  // Further paints, also after a change of size, do not try again.
  window.form().showNormal();
  window.form().resize(700, 500);
  window.form().update();
  QTest::qWait(100);
  EXPECT_EQ(window.reportedErrors().size(), 1u);
  // A step finds no open input and reports nothing.
  QTest::keyClick(&window.form(), ' ');
  EXPECT_EQ(window.reportedErrors().size(), 1u);
}

TEST_P(WindowErrors, NeustartTriesAgainAfterTheFileIsThere) {
  WindowUnderTest window(edition(), {"Demo", "netz.txt", "spaeter.txt"});
  ASSERT_TRUE(window.showAndStart());
  ASSERT_EQ(window.reportedErrors().size(), 1u);
  writeFile(window.dir() / "spaeter.txt", kInputFile);
  QTest::mouseClick(&window.form().commandText(CommandText::Restart), Qt::LeftButton);
  EXPECT_TRUE(window.program().started());
  EXPECT_EQ(window.reportedErrors().size(), 1u);
  QTest::keyClick(&window.form(), 'u');
  EXPECT_EQ(window.program().simulation().timeStep, kStepAfterStopMarker);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, WindowErrors,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

QMessageBox* openMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  return nullptr;
}

// The box the user sees: shown without waiting for the user, so that the
// command that failed ends at once, with the German cause and the file name.
TEST(FileErrorBox, ShowsTheCauseAndTheFileNameWithoutBlocking) {
  QWidget parent;
  parent.show();
  const FileError error{FileErrorCause::AccessDenied, 13, "zustand.txt"};
  showFileErrorBox(error, &parent);  // returns: a blocking box would hang here

  QMessageBox* box = openMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->text(), QStringLiteral("Dateizugriff verweigert"));
  EXPECT_EQ(box->informativeText(), QStringLiteral("zustand.txt"));
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  box->accept();
  ASSERT_TRUE(waitUntil([] { return openMessageBox() == nullptr; }));
}

TEST(FileErrorBox, ErrorNumberOfAnUnknownCauseIsShown) {
  QWidget parent;
  const FileError error{FileErrorCause::Other, 5, "bild.pcl"};
  showFileErrorBox(error, &parent);
  QMessageBox* box = openMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("E/A-Fehler 5"));
  box->accept();
  ASSERT_TRUE(waitUntil([] { return openMessageBox() == nullptr; }));
}

}  // namespace
}  // namespace zellnetz::testing
