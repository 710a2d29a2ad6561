// Cell names with characters beyond ASCII through the window: renamed in
// the value panel, undone and redone, saved, loaded again, found and shown
// in the tooltip, each as the same stored bytes; and names the net file
// cannot hold refused in the panel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Cell A of the fixture net, at grid place (2, 2).
const QPoint kCellA(26, 56);

struct NameCase {
  std::string typed;   // UTF-8, as typed into the panel
  std::string stored;  // the bytes the net keeps (Windows-1252)
};

// The cases for an edition: ASCII, umlauts, the euro sign (beyond
// Latin-1), and a name exactly as long as the edition keeps.
std::vector<NameCase> nameCases(const Edition& edition) {
  const auto length = static_cast<std::size_t>(edition.nameLength);
  NameCase atLimit{"\xE2\x82\xAC", "\x80"};
  for (std::size_t i = 1; i < length; ++i) {
    atLimit.typed += "\xC3\x9C";
    atLimit.stored += "\xDC";
  }
  return {
      {"Q7", "Q7"},
      {"Z\xC3\xA4", "Z\xE4"},
      {"GR\xC3\x9CN", "GR\xDCN"},
      {"\xE2\x82\xAC"
       "1",
       "\x80"
       "1"},
      atLimit,
  };
}

class NameRoundTrip : public ::testing::TestWithParam<const Edition*> {
 protected:
  void open() {
    // One window at a time: each changes into its own folder and back.
    window_.reset();
    window_ = std::make_unique<WindowUnderTest>(*GetParam(), demoParameters({"v"}));
    ASSERT_TRUE(window_->showAndStart());
  }
  MainWindow& form() { return window_->form(); }
  NetEditor& editor() { return form().netEditor(); }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&form(), key, modifiers);
  }
  // Selects cell A in edit mode and types `typed` as its name.
  void renameA(const std::string& typed) {
    if (!editor().editing()) key(Qt::Key_E);
    QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
    ASSERT_EQ(editor().selection().cells.size(), 1u);
    QLineEdit* input = editor().panel().input(QStringLiteral("zelle-name"));
    ASSERT_NE(input, nullptr);
    input->setText(QString::fromUtf8(typed));
    QTest::keyClick(input, Qt::Key_Return);
  }
  std::uint32_t selectedCell() { return editor().selection().cells.at(0); }

  std::unique_ptr<WindowUnderTest> window_;
};

TEST_P(NameRoundTrip, EachNameComesBackAsTheSameBytes) {
  for (const NameCase& name : nameCases(*GetParam())) {
    SCOPED_TRACE(name.typed);
    open();
    renameA(name.typed);
    EXPECT_TRUE(editor().panel().refusal().isEmpty()) << editor().panel().refusal().toStdString();
    const std::uint32_t a = selectedCell();
    EXPECT_EQ(editor().editedNet()->cell(a).name, name.stored);
    // The panel shows the name as typed.
    EXPECT_EQ(editor().panel().input(QStringLiteral("zelle-name"))->text().toStdString(),
              name.typed);
    EXPECT_EQ(editor().undoStack().undoText().toStdString(),
              "Zelle A in " + name.typed + " umbenennen");
    key(Qt::Key_Z);
    EXPECT_EQ(editor().editedNet()->cell(a).name, "A");
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().editedNet()->cell(a).name, name.stored);

    // Saved, run, and loaded from the file again by "Neustart".
    key(Qt::Key_S);
    EXPECT_TRUE(window_->reportedErrors().empty());
    key(Qt::Key_E);
    ASSERT_FALSE(editor().editing());
    QTest::mouseClick(&form().commandText(CommandText::Restart), Qt::LeftButton);
    const Net& reloaded = form().program().simulation().net;
    const std::int32_t found = reloaded.findCell(name.stored);
    ASSERT_GE(found, 0);
    EXPECT_EQ(reloaded.cell(static_cast<std::size_t>(found)).row, 2);

    // The tooltip names it, and Ctrl+F finds it by the name as typed.
    EXPECT_TRUE(form()
                    .cellToolTip(kCellA.x(), kCellA.y())
                    .startsWith(QString::fromUtf8("Zelle " + name.typed + ",")))
        << form().cellToolTip(kCellA.x(), kCellA.y()).toStdString();
    key(Qt::Key_Plus);
    form().setFindDialogHook([&] { return QString::fromUtf8(name.typed); });
    key(Qt::Key_F);
    EXPECT_FALSE(form().foundCellMark().isNull());
  }
}

TEST_P(NameRoundTrip, NamesNoFileCanHoldOrTooLongAreRefusedInThePanel) {
  const Edition& edition = *GetParam();
  open();
  struct Refused {
    std::string typed;
    std::string reason;  // a part of the panel's reason
  };
  // One umlaut more than the edition keeps.
  std::string tooLong;
  for (int i = 0; i <= edition.nameLength; ++i) tooLong += "\xC3\xA4";
  const Refused cases[] = {
      // A check mark has no byte in the net file's character set.
      {"A\xE2\x9C\x93", "Das Zeichen \xE2\x80\x9E\xE2\x9C\x93\xE2\x80\x9C kann die Netzdatei"},
      {tooLong,
       "H\xC3\xB6"
       "chstens"},
  };
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.typed);
    renameA(refused.typed);
    EXPECT_TRUE(editor().panel().refusal().contains(QString::fromUtf8(refused.reason)))
        << editor().panel().refusal().toStdString();
    EXPECT_EQ(editor().editedNet()->cell(selectedCell()).name, "A");
    EXPECT_EQ(editor().undoStack().count(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NameRoundTrip,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

}  // namespace
}  // namespace zellnetz::testing
