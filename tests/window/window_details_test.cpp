// Small things of the real window: the keys that close the help window, the
// remembered "Immer im Vordergrund", the status text's colour and the file
// error box of an empty file name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "qt/qt_window_port.h"
#include "qt/status_label.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Drives real windows and the file error box, and compares what the user would see or find again
// later. A window test builds a WindowUnderTest, may overwrite its files, and calls showAndStart()
// so that the start-up has run before its results are read. Within one test, windows built one
// after the other share the remembered settings, while the listener of the test main clears these
// between tests. The error box needs no main window, only a parent widget.
TEST(WindowDetails, TheHelpWindowClosesWithEscapeF1AndCtrlW) {
  WindowUnderTest window(Edition::full(), demoParameters());
  ASSERT_TRUE(window.showAndStart());
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                            {Qt::Key_F1, Qt::NoModifier},
                                                            {Qt::Key_W, Qt::ControlModifier}};
  // Each round opens a new help window, since the round before closed the last one. In the second
  // round F1 plays both parts: sent to the main window it opens, sent to the help window it
  // closes.
  for (const auto& [key, modifiers] : keys) {
    QTest::keyClick(&window.form(), Qt::Key_F1);
    // A QPointer turns null when its object is deleted, so the wait below can ask it without
    // touching a freed window.
    QPointer<HelpWindow> help = window.form().helpWindow();
    ASSERT_TRUE(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help.data()));
    QTest::keyClick(help.data(), key, modifiers);
    // The window deletes itself when closed.
    EXPECT_TRUE(waitUntil([&] { return help.isNull() || !help->isVisible(); })) << key;
  }
}

// The inner scopes destroy one window before the next is built, so the state can only travel
// through the settings: on, then off, then on again.
TEST(WindowDetails, StayingOnTopIsRememberedForTheNextStart) {
  {
    WindowUnderTest first(Edition::full(), demoParameters());
    ASSERT_TRUE(first.showAndStart());
    EXPECT_TRUE(first.form().staysOnTop());
    first.form().toggleStaysOnTop();
    EXPECT_FALSE(first.form().staysOnTop());
  }
  {
    WindowUnderTest second(Edition::full(), demoParameters());
    ASSERT_TRUE(second.showAndStart());
    EXPECT_FALSE(second.form().staysOnTop());
    EXPECT_FALSE(second.form().windowFlags() & Qt::WindowStaysOnTopHint);
    // Stores "on" over the remembered "off"; the third window would otherwise come up with false.
    second.form().toggleStaysOnTop();
  }
  WindowUnderTest third(Edition::full(), demoParameters());
  EXPECT_TRUE(third.form().staysOnTop());
}

TEST(WindowDetails, TheStatusTextIsDarkAndAsLargeAsTheCommandTexts) {
  WindowUnderTest window(Edition::full(), demoParameters());
  ASSERT_TRUE(window.showAndStart());
  const StatusLabel& status = window.form().statusLabel();
  EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(Qt::black));
  const QWidget& command = window.form().commandText(CommandText::SingleStep);
  EXPECT_GE(status.font().pixelSize(), command.font().pixelSize());
}

TEST(WindowDetails, TheFileErrorBoxNamesAnEmptyFileName) {
  QWidget parent;
  showFileErrorBox(FileError{FileErrorCause::InvalidName, 22, ""}, &parent);
  QMessageBox* box = nullptr;
  // A message box with a parent is still a window of its own, so it is found among the top-level
  // widgets.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible()) box = found;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("Ung\u00fcltiger Dateiname"));
  EXPECT_EQ(box->informativeText(), QStringLiteral("(leerer Dateiname)"));
  box->close();
}

// The tooltip decodes a name as the canvas draws it, from a Latin-1 net
// as from a UTF-8 one.
TEST(WindowDetails, TheTooltipShowsUmlautsOfLatin1AndUtf8Nets) {
  // The literals are split before "E" because a hex escape takes in the hex digits that follow:
  // "\xDFE" would be one escape.
  for (const char* net : {"z GR\xDCN 2 2\r\nc STRA\xDF"
                          "E 1 1\r\nz STRA\xDF"
                          "E 2 6\r\n",
                          "z GR\xC3\x9CN 2 2\r\nc STRA\xC3\x9F"
                          "E 1 1\r\nz STRA\xC3\x9F"
                          "E 2 6\r\n"}) {
    WindowUnderTest window(Edition::full(), demoParameters({"v"}));
    // Written after the constructor, which puts the fixture files there, and before the start-up
    // reads them.
    writeFile(window.dir() / "netz.txt", net);
    writeFile(window.dir() / "eingabe.txt", ".\r\n");
    ASSERT_TRUE(window.showAndStart());
    const QString tip = window.form().cellToolTip(26, 56);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Zelle GR\u00dcN, Listenplatz 2")))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("\u2192 STRA\u00dfE: Gewicht"))) << tip.toStdString();
  }
}

}  // namespace
}  // namespace zellnetz::testing
