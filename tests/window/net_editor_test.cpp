// Building and changing the net in the window: clicks, the value panel, undo
// and redo, saving, and the question before unsaved edits are lost.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "base/text_sink.h"
#include "net/loader.h"
#include "views/colour.h"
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

// A drag whose cell goes away under it (Del while the button is held), and a
// rubber band on an empty net, read no cell that is not there.
TEST_P(NetEditorWindow, DragsOutlivingTheirCellOrOnAnEmptyNetDoNothing) {
  key(Qt::Key_E);
  QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  QTest::keyClick(&form(), Qt::Key_Delete);
  ASSERT_EQ(edited().cellCount(), 1u);
  QTest::mouseMove(&form(), placeCentre(12, 30));
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, placeCentre(12, 30));
  ASSERT_EQ(edited().cellCount(), 1u);
  EXPECT_EQ(edited().cell(0).name, "B");
  EXPECT_EQ(edited().cell(0).row, 2);

  answer_ = NetEditor::Answer::Discard;
  key(Qt::Key_N);
  ASSERT_EQ(edited().cellCount(), 0u);
  QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseMove(&form(), QPoint(340, 330));
  QTest::mouseMove(&form(), QPoint(380, 360));
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, QPoint(380, 360));
  EXPECT_EQ(edited().cellCount(), 0u);
  EXPECT_TRUE(editor().selection().cells.empty());
}

// An undo while the button is held ends the drag and the selection: the
// cells' list places moved, and both would name another cell.
TEST_P(NetEditorWindow, AnUndoDuringADragEndsItAndTheSelection) {
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  ASSERT_EQ(edited().cellCount(), 3u);  // Z1, selected, heads the list
  QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  key(Qt::Key_Z);
  ASSERT_EQ(edited().cellCount(), 2u);
  EXPECT_TRUE(editor().selection().cells.empty());
  QTest::mouseMove(&form(), placeCentre(12, 30));
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, placeCentre(12, 30));
  ASSERT_EQ(edited().cell(0).name, "B");
  EXPECT_EQ(std::pair(edited().cell(0).row, edited().cell(0).col), std::pair(2, 6));
  EXPECT_EQ(std::pair(edited().cell(1).row, edited().cell(1).col), std::pair(2, 2));
  QTest::keyClick(&form(), Qt::Key_Delete);
  EXPECT_EQ(edited().cellCount(), 2u);

  // A change of values keeps the selection.
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  typeInto("zelle-s", "2.5");
  EXPECT_EQ(editor().selection().cells, std::vector<std::uint32_t>{1});
}

// A click on the circle of a connection from a cell to itself selects it.
TEST_P(NetEditorWindow, AClickOnALoopSelectsIt) {
  key(Qt::Key_E);
  QTest::mousePress(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  ASSERT_EQ(edited().connectionCount(), 2u);
  const std::uint32_t loop = edited().firstOutput(1);
  ASSERT_EQ(edited().target(loop), 1);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, placeCentre(2, 6));
  ASSERT_TRUE(editor().selection().connections.empty());
  // Up and right on the circle, away from the cells, the line to B and its weight.
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA + QPoint(16, -18));
  EXPECT_EQ(editor().selection().connections, std::vector<std::uint32_t>{loop});
}

// "Netz bearbeiten" is in the right-click menu before any edit, as Ctrl+E.
TEST_P(NetEditorWindow, TheMenuEntryStartsEditing) {
  form().setMenuHook([](QMenu& menu) -> QAction* {
    for (QAction* action : menu.actions()) {
      if (action->text() == QStringLiteral("Netz bearbeiten")) return action;
    }
    return nullptr;
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(400, 300),
                              form().mapToGlobal(QPoint(400, 300)));
  QCoreApplication::sendEvent(&form(), &menuEvent);
  EXPECT_TRUE(editor().editing());
  EXPECT_TRUE(status().contains(QStringLiteral("Bearbeiten")));
}

// Zoomed and moved, the pointer still edits the cell it is over: clicks,
// drags and the frame of a selection go through the view's transform.
TEST_P(NetEditorWindow, ZoomedAndPannedClicksAndDragsEditTheCellsUnderThePointer) {
  struct Case {
    double scale;
    double panX;
    double panY;
  };
  for (const Case c : {Case{2.0, -30.0, -20.0}, Case{0.5, 0.0, 0.0}}) {
    SCOPED_TRACE(c.scale);
    key(Qt::Key_E);
    ASSERT_TRUE(editor().editing());
    form().run([&] {
      form().program().zoomTo(c.scale);
      form().program().panBy(c.panX, c.panY);
    });
    const ViewTransform view = form().program().viewTransform();
    ASSERT_EQ(view.scale, c.scale);
    const auto onCanvas = [&view](QPoint picture) {
      return QPoint(static_cast<int>(std::floor(view.toCanvasX(picture.x()))),
                    static_cast<int>(std::floor(view.toCanvasY(picture.y()))));
    };

    // A click on an empty place adds a cell there.
    QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, onCanvas(kNewPlace));
    ASSERT_EQ(edited().cellCount(), 3u);
    EXPECT_EQ(edited().cell(0).row, 8);
    EXPECT_EQ(edited().cell(0).col, 20);
    EXPECT_EQ(editor().selection().cells, std::vector<std::uint32_t>{0});
    // Its selection frame (19 pixels left of the centre, unzoomed) is drawn
    // where the magnified cell is shown.
    if (c.scale > 1) {
      const QPoint frameLeft = onCanvas(kNewPlace - QPoint(19, 0));
      EXPECT_EQ(form().canvas().row(frameLeft.y())[frameLeft.x()], clRed);
    }

    // Dragging A moves it by whole grid places.
    const QPoint target = placeCentre(4, 10);
    QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, onCanvas(kCellA));
    QTest::mouseMove(&form(), onCanvas((kCellA + target) / 2));
    QTest::mouseMove(&form(), onCanvas(target));
    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, onCanvas(target));
    const std::uint32_t a = 2;  // list order Z1, B, A
    EXPECT_EQ(edited().cell(a).row, 4);
    EXPECT_EQ(edited().cell(a).col, 10);

    // Shift and a drag from A to Z1 connects them.
    QTest::mousePress(&form(), Qt::LeftButton, Qt::ShiftModifier, onCanvas(target));
    QTest::mouseMove(&form(), onCanvas(kNewPlace));
    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::ShiftModifier, onCanvas(kNewPlace));
    ASSERT_EQ(edited().connectionCount(), 2u);
    EXPECT_EQ(edited().target(edited().firstOutput(a)), 0);

    // A click on B selects it.
    QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, onCanvas(placeCentre(2, 6)));
    EXPECT_EQ(editor().selection().cells, std::vector<std::uint32_t>{1});

    // Back to the loaded net for the next case.
    editor().dropEdits();
    form().run([&] { form().program().viewOneToOne(); });
  }
}

// The middle button moves the view while editing too; the cells follow.
TEST_P(NetEditorWindow, TheMiddleButtonPansWhileEditing) {
  key(Qt::Key_E);
  form().run([&] { form().program().zoomTo(2.0); });
  const double before = form().program().viewTransform().originX;
  QTest::mousePress(&form(), Qt::MiddleButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseMove(&form(), QPoint(260, 300));
  QTest::mouseRelease(&form(), Qt::MiddleButton, Qt::NoModifier, QPoint(260, 300));
  EXPECT_EQ(form().program().viewTransform().originX, before + 20.0);
  EXPECT_TRUE(editor().editing());
  EXPECT_EQ(edited().cellCount(), 2u) << "a pan adds no cell";
}

// The net in a saved or rescued file, as the loader reads it.
Net loadedNet(const std::filesystem::path& file, const Edition& edition) {
  Options options;
  options.netFile = file.string();
  StringSink protocol;
  LoadOutcome loaded = loadNet(options, edition, protocol);
  EXPECT_FALSE(loaded.error);
  EXPECT_FALSE(loaded.netError) << protocol.text();
  return std::move(loaded.net);
}

// SIGTERM and SIGHUP (the session ends) cannot wait for an answer: unsaved
// edits go to NAME.gerettet.txt beside the net file, the net file stays.
TEST_P(NetEditorWindow, EndingOnASignalSavesUnsavedEditsBesideTheNetFileWithoutAsking) {
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  ASSERT_TRUE(editor().hasUnsavedEdits());
  writeFile(window_->dir() / "netz.gerettet.txt", "ein frueherer Rest");

  form().closeOnSignal();
  EXPECT_EQ(questions_, 0);
  ASSERT_TRUE(waitUntil([&] { return !form().isVisible(); }));
  EXPECT_EQ(readFile(window_->dir() / "netz.txt"), kNetFile);
  EXPECT_EQ(readFile(window_->dir() / "netz.gerettet.txt"), "ein frueherer Rest");
  const Net rescued = loadedNet(window_->dir() / "netz.gerettet-2.txt", *GetParam());
  ASSERT_EQ(rescued.cellCount(), 3u);
  EXPECT_EQ(rescued.cell(0).name, "Z1");
  EXPECT_EQ(rescued.cell(0).row, 8);
  EXPECT_EQ(rescued.cell(0).col, 20);
}

// The signal comes while "Änderungen speichern?" waits for an answer: the
// question goes (as "Abbrechen"), the edits are rescued and the window ends.
TEST_P(NetEditorWindow, ASignalDuringTheQuestionRescuesTheEditsAndEnds) {
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  editor().setQuestionHook([this] {
    ++questions_;
    form().closeOnSignal();
    return NetEditor::Answer::Cancel;
  });
  form().close();
  EXPECT_EQ(questions_, 1);
  ASSERT_TRUE(waitUntil([&] { return !form().isVisible(); }));
  EXPECT_EQ(loadedNet(window_->dir() / "netz.gerettet.txt", *GetParam()).cellCount(), 3u);
}

// Nothing unsaved: nothing is written. A rescue that cannot be written is
// named on standard error, and the window still ends.
TEST_P(NetEditorWindow, ARescueThatFailsIsReportedAndTheWindowStillEnds) {
  form().closeOnSignal();
  ASSERT_TRUE(waitUntil([&] { return !form().isVisible(); }));
  EXPECT_FALSE(std::filesystem::exists(window_->dir() / "netz.gerettet.txt"));

  WindowUnderTest other(*GetParam(), demoParameters({"v"}));
  ASSERT_TRUE(other.showAndStart());
  other.form().netEditor().setQuestionHook([] { return NetEditor::Answer::Cancel; });
  QTest::keyClick(&other.form(), Qt::Key_E, Qt::ControlModifier);
  QTest::mouseClick(&other.form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  ASSERT_TRUE(other.form().netEditor().hasUnsavedEdits());
  // Saved into a folder that is gone by the time of the signal.
  other.form().netEditor().setSavePathHook([] { return QStringLiteral("fort/netz.txt"); });
  std::filesystem::create_directory(other.dir() / "fort");
  ASSERT_TRUE(other.form().netEditor().saveAs());
  // Esc drops the selection, so that the click adds a cell.
  QTest::keyClick(&other.form(), Qt::Key_Escape);
  QTest::mouseClick(&other.form(), Qt::LeftButton, Qt::NoModifier, placeCentre(12, 30));
  std::filesystem::remove_all(other.dir() / "fort");
  ::testing::internal::CaptureStderr();
  other.form().closeOnSignal();
  const std::string note = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(waitUntil([&] { return !other.form().isVisible(); }));
  EXPECT_NE(note.find("nicht gesichert"), std::string::npos) << note;
  EXPECT_NE(note.find("fort/netz.gerettet.txt"), std::string::npos) << note;
}

// Enter (or a double click) puts the keyboard in the panel's first field
// that takes input: the name of one cell, the first value of a connection.
TEST_P(NetEditorWindow, EnterPutsTheKeyboardInThePanelsFirstField) {
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  QTest::keyClick(&form(), Qt::Key_Return);
  EXPECT_EQ(form().focusWidget(), editor().panel().input(QStringLiteral("zelle-name")));
  QTest::mousePress(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  ASSERT_EQ(editor().selection().connections.size(), 1u);
  form().setFocus();
  QTest::keyClick(&form(), Qt::Key_Return);
  EXPECT_EQ(form().focusWidget(), editor().panel().input(QStringLiteral("verbindung-w")));
}

// With something selected, a click on a free place clears the selection;
// the next click there adds a cell.
TEST_P(NetEditorWindow, AClickOnAFreePlaceFirstClearsTheSelection) {
  key(Qt::Key_E);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  ASSERT_EQ(editor().selection().cells.size(), 1u);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  EXPECT_TRUE(editor().selection().empty());
  EXPECT_EQ(edited().cellCount(), 2u);
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kNewPlace);
  EXPECT_EQ(edited().cellCount(), 3u);
}

// While editing, "N Warnungen" counts what the edited net warns of: an
// empty net and the input's records naming no cell, gone once the net has
// the cell the input names.
TEST_P(NetEditorWindow, TheWarningsCountFollowsTheEditedNet) {
  EXPECT_FALSE(status().contains(QStringLiteral("Warnung")));
  answer_ = NetEditor::Answer::Discard;
  key(Qt::Key_N);
  ASSERT_TRUE(editor().editing());
  const std::vector<CheckWarning>& warnings = form().shownWarnings();
  ASSERT_GE(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].text, "das Netz hat keine Zelle");
  EXPECT_TRUE(status().contains(QStringLiteral("%1 Warnungen").arg(warnings.size())))
      << status().toStdString();
  QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, kCellA);
  ASSERT_EQ(edited().cellCount(), 1u);
  EXPECT_NE(form().shownWarnings().at(0).text, "das Netz hat keine Zelle");
  typeInto("zelle-name", "A");
  EXPECT_TRUE(form().shownWarnings().empty());
  EXPECT_FALSE(status().contains(QStringLiteral("Warnung"))) << status().toStdString();
}

// A weight above the maximum weight is taken, and the panel says that the
// first arrival cuts it.
TEST_P(NetEditorWindow, AWeightAboveTheMaximumIsPointedOut) {
  key(Qt::Key_E);
  QTest::mousePress(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  QTest::mouseRelease(&form(), Qt::LeftButton, Qt::ShiftModifier, kCellA);
  ASSERT_EQ(editor().selection().connections.size(), 1u);
  EXPECT_TRUE(editor().panel().note().isEmpty());
  typeInto("verbindung-w", "3");
  EXPECT_TRUE(editor().panel().refusal().isEmpty());
  EXPECT_EQ(edited().weight(editor().selection().connections[0]), 3.0);
  EXPECT_TRUE(editor().panel().note().contains(QStringLiteral("H\u00f6chstgewicht")))
      << editor().panel().note().toStdString();
  typeInto("verbindung-m", "3");
  EXPECT_TRUE(editor().panel().note().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NetEditorWindow,
                         ::testing::Values(&Edition::full(), &Edition::basic()),
                         [](const auto& testInfo) { return std::string(testInfo.param->name); });

}  // namespace
}  // namespace zellnetz::testing
