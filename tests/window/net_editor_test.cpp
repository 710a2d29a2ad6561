// Building and changing the net in the window: clicks, the value panel, undo
// and redo, saving, and the question before unsaved edits are lost.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "net/loader.h"
#include "net/text_sink.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Centre of the grid place (row, col) in the net view.
QPoint placeCentre(int row, int col) { return {col * 8 + 10, row * 18 + 20}; }

const QPoint kCellA = placeCentre(2, 2);
const QPoint kNewPlace = placeCentre(8, 20);

class NetEditorWindow : public ::testing::TestWithParam<const Edition*> {
 protected:
  void SetUp() override {
    window_ = std::make_unique<WindowUnderTest>(*GetParam(), demoParameters({"v"}));
    ASSERT_TRUE(window_->showAndStart());
    editor().setQuestionHook([this] {
      ++questions_;
      return answer_;
    });
  }
  void TearDown() override { answer_ = NetEditor::Answer::Discard; }

  MainWindow& form() { return window_->form(); }
  NetEditor& editor() { return form().netEditor(); }
  const Net& edited() { return *editor().editedNet(); }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&form(), key, modifiers);
  }
  // Types into a row of the value panel and finishes the input with Enter.
  void typeInto(const char* row, const char* text) {
    QLineEdit* input = editor().panel().input(QString::fromLatin1(row));
    ASSERT_NE(input, nullptr) << row;
    input->setText(QString::fromUtf8(text));
    QTest::keyClick(input, Qt::Key_Return);
  }
  QString status() { return form().statusLabel().fullText(); }

  std::unique_ptr<WindowUnderTest> window_;
  int questions_ = 0;
  NetEditor::Answer answer_ = NetEditor::Answer::Cancel;
};

std::string expectedFile(const Edition& edition) {
  const std::string v = edition.isBasic() ? "v 1.0000\r\n" : "v 0.0000\r\n";
  const std::string connection = "m 1.00\r\nl -1.00\r\ni 1.0000\r\nx -1\r\n";
  return "**** Netzbeschreibung ****\r\n"
         "\r\nz A 2 2\r\n" +
         v +
         "a 0.5000\r\nr 1\r\ns 1.00\r\ng 1.0000\r\nh 0.0000\r\n"
         "c B 1.00 1\r\n" +
         connection + "c Z1 1.00 1\r\n" + connection + "\r\nz B 2 6\r\n" + v +
         "a 0.5000\r\nr 1\r\ns 1.00\r\ng 1.0000\r\nh 0.0000\r\n"
         "\r\nz Z1 8 20\r\n" +
         v +
         "a 0.5000\r\nr 2\r\ns 2.50\r\ng 1.0000\r\nh 0.0000\r\n"
         "\r\n**** Ende ****\r\n";
}

TEST_P(NetEditorWindow, AddConnectChangeUndoRedoSaveAndReload) {
  key(Qt::Key_E);
  ASSERT_TRUE(editor().editing());
  EXPECT_TRUE(status().contains(QStringLiteral("Bearbeiten")));
  EXPECT_TRUE(editor().panel().isVisible());

  // A click on an empty place: a new cell there, at the head of the list.
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  ASSERT_EQ(edited().cellCount(), 3u);
  EXPECT_EQ(edited().cell(0).name, "Z1");
  EXPECT_EQ(edited().cell(0).row, 8);
  EXPECT_EQ(edited().cell(0).col, 20);

  // Shift and a drag from A to Z1 connects them.
  QTest::mousePress(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  QTest::mouseMove(&form(), kNewPlace);
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::ShiftModifier, kNewPlace);
  ASSERT_EQ(edited().connectionCount(), 2u);
  const std::uint32_t a = 2;  // list order Z1, B, A
  EXPECT_EQ(edited().target(edited().firstOutput(a)), 0);

  // Z1's threshold in the panel: a decimal comma is refused in place.
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  ASSERT_EQ(editor().selection().cells, std::vector<std::uint32_t>{0});
  typeInto("zelle-s", "2,5");
  EXPECT_TRUE(editor().panel().refusal().contains(QStringLiteral("Dezimalpunkt")))
      << editor().panel().refusal().toStdString();
  EXPECT_EQ(edited().cell(0).threshold, 1.0);
  EXPECT_EQ(editor().undoStack().count(), 2);
  typeInto("zelle-s", "2.5");
  EXPECT_EQ(edited().cell(0).threshold, 2.5);
  EXPECT_TRUE(editor().panel().refusal().isEmpty());

  // The menu names what undo would do.
  QStringList entries;
  form().setMenuHook([&](QMenu& menu) -> QAction* {
    for (QAction* action : menu.actions()) entries << action->text();
    return nullptr;
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(400, 300),
                              form().mapToGlobal(QPoint(400, 300)));
  QCoreApplication::sendEvent(&form(), &menuEvent);
  EXPECT_TRUE(
      entries.contains(QStringLiteral("R\u00fcckg\u00e4ngig: Schwelle von Zelle Z1 \u00e4ndern")))
      << entries.join(QLatin1Char('|')).toStdString();

  // Undo each, then redo each.
  key(Qt::Key_Z);
  EXPECT_EQ(edited().cell(0).threshold, 1.0);
  key(Qt::Key_Z);
  EXPECT_EQ(edited().connectionCount(), 1u);
  key(Qt::Key_Z);
  EXPECT_EQ(edited().cellCount(), 2u);
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edited().cellCount(), 3u);
  key(Qt::Key_Y);
  EXPECT_EQ(edited().connectionCount(), 2u);
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edited().cell(0).threshold, 2.5);
  EXPECT_TRUE(editor().hasUnsavedEdits());

  // Ctrl+S writes the loaded file in the canonical form.
  key(Qt::Key_S);
  EXPECT_FALSE(editor().hasUnsavedEdits());
  EXPECT_TRUE(window_->reportedErrors().empty());
  EXPECT_EQ(readFile(window_->dir() / "netz.txt"), expectedFile(*GetParam()));

  // Leaving edit mode runs the edited net from step 0; "Neustart" loads the
  // saved file, which gives the same net again.
  key(Qt::Key_E);
  EXPECT_FALSE(editor().editing());
  EXPECT_EQ(form().program().simulation().net.cellCount(), 3u);
  QTest::keyClick(&form(), ' ');
  EXPECT_EQ(form().program().simulation().timeStep, 1);
  QTest::mouseClick(&form().commandText(CommandText::Restart), Qt::LeftButton);
  EXPECT_EQ(questions_, 0) << "nothing was unsaved";
  const Net& reloaded = form().program().simulation().net;
  ASSERT_EQ(reloaded.cellCount(), 3u);
  EXPECT_EQ(reloaded.cell(0).name, "Z1");
  EXPECT_EQ(reloaded.cell(0).threshold, 2.5);
  EXPECT_EQ(reloaded.connectionCount(), 2u);
  editor().setSavePathHook([] { return QStringLiteral("wieder.txt"); });
  key(Qt::Key_E);
  key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(readFile(window_->dir() / "wieder.txt"), expectedFile(*GetParam()));
}

TEST_P(NetEditorWindow, QuitWithUnsavedEditsAsksAndCancelKeepsTheWindow) {
  // Without edits "q" ends at once, as always; here it is only checked
  // that the question needs edits.
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  ASSERT_TRUE(editor().hasUnsavedEdits());
  key(Qt::Key_E);
  EXPECT_TRUE(status().contains(QStringLiteral("ungespeichert"))) << status().toStdString();
  EXPECT_EQ(form().program().simulation().timeStep, 0);
  EXPECT_EQ(form().program().simulation().net.cellCount(), 3u);

  QTest::keyClick(&form(), 'q');
  EXPECT_EQ(questions_, 1);
  EXPECT_FALSE(form().port().quitRequested());
  EXPECT_TRUE(form().isVisible());

  // Closing the window asks too.
  form().close();
  EXPECT_EQ(questions_, 2);
  EXPECT_TRUE(form().isVisible());

  answer_ = NetEditor::Answer::Discard;
  QTest::keyClick(&form(), 'q');
  EXPECT_EQ(questions_, 3) << "asked once, not again by the close that follows";
  EXPECT_TRUE(form().port().quitRequested());
}

TEST_P(NetEditorWindow, WithoutEditsNothingAsks) {
  key(Qt::Key_E);
  key(Qt::Key_E);
  QTest::mouseClick(&form().commandText(CommandText::Restart), Qt::LeftButton);
  QTest::keyClick(&form(), 'q');
  EXPECT_EQ(questions_, 0);
  EXPECT_TRUE(form().port().quitRequested());
}

TEST_P(NetEditorWindow, RemovingACellTakesItsConnectionsAndPasteGivesNewNames) {
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  ASSERT_EQ(editor().selection().cells, std::vector<std::uint32_t>{1});
  key(Qt::Key_C);
  QTest::mouseMove(&form(), placeCentre(12, 30));
  key(Qt::Key_V);
  ASSERT_EQ(edited().cellCount(), 3u);
  EXPECT_EQ(edited().cell(0).name, "Z1");
  EXPECT_EQ(edited().cell(0).row, 12);
  EXPECT_EQ(edited().cell(0).col, 30);
  // A, still at index 2, with its connection to B.
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  QTest::keyClick(&form(), Qt::Key_Delete);
  EXPECT_EQ(edited().cellCount(), 2u);
  EXPECT_EQ(edited().connectionCount(), 0u);
  key(Qt::Key_Z);
  EXPECT_EQ(edited().cellCount(), 3u);
  EXPECT_EQ(edited().connectionCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NetEditorWindow,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

}  // namespace
}  // namespace zellnetz::testing
