// Driving a net from the window: beginning from missing files, and stimulating cells by
// Shift+click.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "base/command_line.h"
#include "base/text_sink.h"
#include "net/loader.h"
#include "window_fixture.h"

namespace zellnetz::testing {
namespace {

// Centre of the grid place (row, col) in the net view.
QPoint placeCentre(int row, int col) { return {col * 8 + 10, row * 18 + 20}; }

// Picks a context menu entry without user input: the hook is given the menu and returns the action
// whose whole text equals `text`. With no such entry it returns nullptr, so a wrong label shows up
// in the caller's later checks, not here.
void chooseMenuEntry(MainWindow& form, const QString& text) {
  form.setMenuHook([text](QMenu& menu) -> QAction* {
    for (QAction* action : menu.actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(400, 300),
                              form.mapToGlobal(QPoint(400, 300)));
  // sendEvent delivers before it returns, so the hook is in place for the whole handling of the
  // event and can be taken out straight after.
  QCoreApplication::sendEvent(&form, &menuEvent);
  // An empty hook ends the choice; otherwise a menu opened later in the test would be answered
  // with this entry too.
  form.setMenuHook({});
}

QString statusOf(MainWindow& form) { return form.statusLabel().fullText(); }

// The three ways into edit mode that a new user tries first.
enum class Entry { CtrlN, CtrlE, Menu };

void enterEditing(MainWindow& form, Entry entry) {
  switch (entry) {
    case Entry::CtrlN:
      QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
      return;
    case Entry::CtrlE:
      QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
      return;
    case Entry::Menu:
      chooseMenuEntry(form, QStringLiteral("Netz bearbeiten"));
      return;
  }
}

class StartFromNothing : public ::testing::TestWithParam<Entry> {};

// Runs once per Entry, each time with a window of its own, since saving creates files that would
// no longer be missing for the next entry.
TEST_P(StartFromNothing, MissingFilesOfferANewNetThatTheFirstSaveCreates) {
  WindowUnderTest window(Edition::full(), {"Neu", "neu.txt", "neu_ein.txt", "v"});
  ASSERT_TRUE(window.showAndStart());
  MainWindow& form = window.form();
  // The input file neu_ein.txt is missing as well, yet one error is expected, the net file's.
  ASSERT_EQ(window.reportedErrors().size(), 1u);
  EXPECT_EQ(window.reportedErrors()[0].cause, FileErrorCause::NotFound);
  EXPECT_EQ(window.reportedErrors()[0].fileName, "neu.txt");
  EXPECT_TRUE(window.program().netFileMissing());
  EXPECT_TRUE(statusOf(form).contains(QStringLiteral("Datei nicht gefunden: neu.txt")));
  EXPECT_TRUE(statusOf(form).contains(QStringLiteral("Strg+N legt es als neues Netz an")));

  enterEditing(form, GetParam());
  ASSERT_TRUE(form.editing());
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(form.netEditor().editedNet(), nullptr);
  EXPECT_EQ(form.netEditor().editedNet()->cellCount(), 0u);
  EXPECT_TRUE(statusOf(form).contains(QStringLiteral("Neues Netz neu.txt")))
      << statusOf(form).toStdString();

  // Row 3, column 4 gives the point (4 * 8 + 10, 3 * 18 + 20) = (42, 74). This click adds the
  // first cell.
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, placeCentre(3, 4));
  // The new cell stays selected: the first click on a free place clears the
  // selection, the second adds a cell there.
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, placeCentre(6, 12));
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, placeCentre(6, 12));
  ASSERT_EQ(form.netEditor().editedNet()->cellCount(), 2u);
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);

  ASSERT_TRUE(std::filesystem::exists(window.dir() / "neu.txt"));
  // Nobody typed any input, so this is the content that a save gives an input file that was not
  // there.
  EXPECT_EQ(readFile(window.dir() / "neu_ein.txt"), "*** 1000\r\n.\r\n");
  StringSink protocol;
  // The order is that of the window's own parameters, so "x" and "y" merely fill the places before
  // and after the net file. Reading the net back through the loader shows that the saved file can
  // be loaded, not just that it exists.
  const std::vector<std::string> parameters{"x", "neu.txt", "y"};
  const LoadOutcome saved =
      loadNet(readCommandLine(parameters, Edition::full()).options, Edition::full(), protocol);
  EXPECT_EQ(saved.net.cellCount(), 2u);
  // Once the file exists the net no longer counts as new.
  EXPECT_FALSE(statusOf(form).contains(QStringLiteral("Neues Netz")));

  // Leaving edit mode runs the new net on the new input.
  QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(form.editing());
  EXPECT_TRUE(window.program().started());
  EXPECT_EQ(window.program().simulation().net.cellCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Entries, StartFromNothing,
                         ::testing::Values(Entry::CtrlN, Entry::CtrlE, Entry::Menu),
                         [](const auto& entryInfo) {
                           // The returned text becomes the end of the test's name, for which
                           // GoogleTest accepts letters and digits and requires a different one
                           // for each parameter.
                           switch (entryInfo.param) {
                             case Entry::CtrlN:
                               return std::string("CtrlN");
                             case Entry::CtrlE:
                               return std::string("CtrlE");
                             case Entry::Menu:
                               return std::string("Menu");
                           }
                           // Not reached for the three enumerators; it gives the lambda a value on
                           // the path after the switch.
                           return std::string();
                         });

TEST(StartFromNothingWindow, AnInputFileThatIsThereIsKept) {
  WindowUnderTest window(Edition::full(), {"Neu", "neu.txt", "eingabe.txt", "v"});
  ASSERT_TRUE(window.showAndStart());
  QTest::keyClick(&window.form(), Qt::Key_N, Qt::ControlModifier);
  // Saved without adding a cell: even an empty new net gets its file, while the input file beside
  // it must keep its bytes.
  QTest::keyClick(&window.form(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(window.dir() / "neu.txt"));
  EXPECT_EQ(readFile(window.dir() / "eingabe.txt"), kInputFile);
}

TEST(StartFromNothingWindow, ANetFileThatCannotBeReadStaysAnError) {
  WindowUnderTest window(Edition::full(), {"Neu", "kaputt", "eingabe.txt", "v"});
  // A directory under the net's name exists but cannot be read as a net file, which tells this
  // case from a missing file. It has to be there before showAndStart, which tries to load the net.
  std::filesystem::create_directory(window.dir() / "kaputt");
  ASSERT_TRUE(window.showAndStart());
  ASSERT_FALSE(window.reportedErrors().empty());
  EXPECT_FALSE(window.program().netFileMissing());
  EXPECT_FALSE(statusOf(window.form()).contains(QStringLiteral("Strg+N")));
  // Neither key may open the editor here, as a new net could then be saved over something that
  // exists.
  QTest::keyClick(&window.form(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(&window.form(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(window.form().editing());
  EXPECT_EQ(window.form().netEditor().editedNet(), nullptr);
}

// The rectangle is in canvas coordinates, and the tests use its centre both for cellAt and as the
// click's place in the form, so the two must coincide.
QPoint centreOf(Program& program, std::size_t cell) {
  const CanvasRect place = program.cellOnCanvas(cell);
  return {place.left + place.width / 2, place.top + place.height / 2};
}

// A point in the cell's column of the table or graph: searched for, as the
// columns' places are the trace view's.
QPoint columnOf(Program& program, std::size_t cell) {
  // Tries every 10th row and every 4th pixel across, and takes the first hit. If nothing is hit,
  // the result is (-1, -1), which the caller's check with cellAt turns into a failure.
  for (int y = 40; y < 600; y += 10) {
    for (int x = 0; x < 1000; x += 4) {
      if (program.cellAt(x, y) == std::optional<std::size_t>(cell)) return {x, y};
    }
  }
  return {-1, -1};
}

// Looks at the report of the latest step, so it must be called before the next key press replaces
// it.
bool firedInLastStep(Program& program, const char* name) {
  const Net& net = program.simulation().net;
  const auto index = static_cast<std::uint32_t>(net.findCell(name));
  const auto& fired = program.simulation().report.fired;
  return std::find(fired.begin(), fired.end(), index) != fired.end();
}

TEST(StimulateWindow, ShiftClickMakesTheCellFireInTheNextStep) {
  // The net view, the matrix view and the graph's column.
  const std::vector<std::vector<std::string>> views{{"v"}, {"m", "4"}, {"g"}};
  for (const std::vector<std::string>& view : views) {
    SCOPED_TRACE(view.front());
    WindowUnderTest window(Edition::full(), demoParameters(view));
    ASSERT_TRUE(window.showAndStart());
    MainWindow& form = window.form();
    Program& program = window.program();
    const auto b = static_cast<std::size_t>(program.simulation().net.findCell("B"));
    // In the graph a cell is found by its column; the other two views give it a rectangle.
    const QPoint onB = view.front() == "g" ? columnOf(program, b) : centreOf(program, b);
    ASSERT_EQ(program.cellAt(onB.x(), onB.y()), std::optional<std::size_t>(b));

    QTest::keyClick(&form, ' ');  // step 0
    // Clicked between steps 0 and 1, so the stimulus is due in step 1, the next one to run.
    QTest::mouseClick(&form, Qt::LeftButton, Qt::ShiftModifier, onB);
    EXPECT_TRUE(statusOf(form).contains(QStringLiteral("B wird im Takt 1 gereizt")))
        << statusOf(form).toStdString();
    EXPECT_TRUE(
        form.cellToolTip(onB.x(), onB.y()).contains(QStringLiteral("Wird im Takt 1 gereizt")));
    EXPECT_EQ(program.givenStimuli(), (std::vector<InputRecord>{{"B", 1}}));

    QTest::keyClick(&form, ' ');  // step 1: B is stimulated at its input phase
    // The stimulus lifts the potential to 10 above the threshold during step 1, too late for B to
    // fire in that step; it fires in step 2.
    EXPECT_FALSE(firedInLastStep(program, "B"));
    EXPECT_EQ(program.simulation().net.cell(b).potential,
              program.simulation().net.cell(b).threshold + 10.0);
    QTest::keyClick(&form, ' ');  // step 2: B fires
    EXPECT_TRUE(firedInLastStep(program, "B"));
    EXPECT_FALSE(statusOf(form).contains(QStringLiteral("gereizt")));
    // The record outlives the stimulus, so that it can still be taken over into the input
    // afterwards.
    EXPECT_EQ(program.givenStimuli(), (std::vector<InputRecord>{{"B", 1}}));
  }
}

// The cells that fired in each of `steps` single steps.
std::vector<std::vector<std::uint32_t>> stepAndRecord(MainWindow& form, int steps,
                                                      const std::function<void(int)>& before) {
  std::vector<std::vector<std::uint32_t>> fired;
  for (int i = 0; i < steps; ++i) {
    // Before the key press timeStep is the number of the step about to run, so a click made in
    // `before` at 2 is recorded for step 2.
    before(form.program().simulation().timeStep);
    QTest::keyClick(&form, ' ');
    // Stores a copy, as the report changes with the next step.
    fired.push_back(form.program().simulation().report.fired);
  }
  return fired;
}

TEST(StimulateWindow, ARunDrivenByShiftClicksReplaysFromTheSavedInput) {
  WindowUnderTest window(Edition::full(), demoParameters({"v"}));
  ASSERT_TRUE(window.showAndStart());
  MainWindow& form = window.form();
  Program& program = window.program();
  // Both runs start from the same seed, so a difference between them can come from the stimuli
  // alone.
  program.fixSeed(7);
  // B, defined last, is the list's first cell.
  const auto clicks = [&](int step) {
    // At step 4 both conditions hold and B is clicked before A, which fixes the order of their
    // records.
    if (step == 2 || step == 4)
      QTest::mouseClick(&form, Qt::LeftButton, Qt::ShiftModifier, centreOf(program, 0));
    if (step == 4 || step == 9)
      QTest::mouseClick(&form, Qt::LeftButton, Qt::ShiftModifier, centreOf(program, 1));
  };
  const auto driven = stepAndRecord(form, 12, clicks);
  ASSERT_EQ(program.givenStimuli(),
            (std::vector<InputRecord>{{"B", 2}, {"B", 4}, {"A", 4}, {"A", 9}}));

  chooseMenuEntry(form, QStringLiteral("Reize in die Eingabe \u00fcbernehmen"));
  // Taking over the stimuli changes the input in memory; the file follows with Ctrl+S.
  EXPECT_TRUE(form.inputUnsaved());
  EXPECT_TRUE(statusOf(form).contains(QStringLiteral("Eingabe ungespeichert")));
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(form.inputUnsaved());
  // The four stimuli are merged in by step: B 2 goes between A 1 and A 3, and within step 4 B
  // stays ahead of A as clicked.
  EXPECT_EQ(readFile(window.dir() / "eingabe.txt"),
            "A 1\r\nB 2\r\nA 3\r\nB 4\r\nA 4\r\n*** 5\r\nA 7\r\nA 9\r\n.\r\n");

  form.run([&program] { program.restart(); });
  // The first run has used up random numbers, so the seed is set again, after the restart and
  // before the first step.
  program.fixSeed(7);
  const auto replayed = stepAndRecord(form, 12, [](int) {});
  EXPECT_EQ(replayed, driven);
  // The stimuli now come from the input, so none counts as given by hand.
  EXPECT_TRUE(program.givenStimuli().empty());
}

}  // namespace
}  // namespace zellnetz::testing
