// The program's start-up, commands and cycle control through a recording port.
#include "shell/program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/sys_io.h"
#include "recording_port.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::RecordingPort;
using testing::writeFile;
using Events = std::vector<std::string>;

// Two cells that excite each other; A is stimulated in step 0.
constexpr const char* kNet =
    "z A 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc B 5 1\r\n"
    "z B 1 8\r\ns 10\r\na 0.5\r\nr 2\r\nc A 5 1\r\n";
// A connection to a cell that does not exist.
constexpr const char* kBrokenNet = "z A 1 2\r\ns 10\r\nc X 1 1\r\n";
// A run stops after step 3; the next run ends the input after step 5.
constexpr const char* kInput = "A 0\r\n*** 3\r\nB 5\r\n.\r\n";

// Expected pictures are drawn on a canvas of this same size, so that positions counted from the
// bottom agree.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A program in a fresh current directory with the net and input files.
class Session {
 public:
  // Building the program reads no net or input yet; that happens in the first paint. A test can
  // therefore remove or replace the files between the constructor and paint(), as the failed
  // start-up below does.
  explicit Session(const Edition& edition, std::vector<std::string> letters = {},
                   const char* net = kNet, const char* input = kInput)
      : canvas(kWidth, kHeight, testing::testFont()) {
    writeFile(dir / "netz.txt", net);
    writeFile(dir / "eingabe.txt", input);
    // The caption and the two file names come first and the option letters follow. The names are
    // relative, so they are found only while the current directory is the temporary one.
    std::vector<std::string> parameters{"Demo", "netz.txt", "eingabe.txt"};
    parameters.insert(parameters.end(), letters.begin(), letters.end());
    program = std::make_unique<Program>(parameters, edition, canvas, port);
  }

  // The first paint, then forget what it did.
  Session& started() {
    // Only the events recorded from here on remain, so a test can compare the port's list with
    // what its own command caused. Tests of the start-up itself call paint() directly instead.
    program->paint();
    EXPECT_TRUE(program->started());
    port.clear();
    return *this;
  }

  // The order of the members matters. The directory must exist before cwd enters it, and the
  // constructor's body writes its files after both. On the way out the program goes first, while
  // the canvas and the port it was given still exist.
  testing::TempDir dir;
  testing::ScopedCurrentDir cwd{dir.path()};
  Canvas canvas;
  RecordingPort port;
  std::unique_ptr<Program> program;
};

const Edition* const kEditions[] = {&Edition::full(), &Edition::basic()};

// The right and lower bounds are not included: 0 to 40 compares the columns 0 to 39. The same
// holds for allWhite.
bool sameRegion(const Canvas& a, const Canvas& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
    }
  }
  return true;
}

bool allWhite(const Canvas& canvas, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (canvas.getPixel(x, y) != clWhite) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- start-up

TEST(StartUp, ShowsTheHourglassWhileItLoadsAndHidesTheLogCommandInViews) {
  struct Case {
    std::vector<std::string> letters;
    Events events;
  };
  // Text 4 is the command that opens the log. The options "g" and "v" hide it, which adds a fourth
  // event; without an option and with "k" it stays.
  const Case cases[] = {
      {{}, {"window hourglass", "caption Demo", "window default"}},
      {{"k"}, {"window hourglass", "caption Demo", "window default"}},
      {{"g"}, {"window hourglass", "hide 4", "caption Demo", "window default"}},
      {{"v"}, {"window hourglass", "hide 4", "caption Demo", "window default"}},
  };
  for (const Edition* edition : kEditions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(edition->name) + " " + (c.letters.empty() ? "" : c.letters[0]));
      Session s(*edition, c.letters);
      s.program->paint();
      EXPECT_EQ(s.port.events, c.events);
      EXPECT_TRUE(s.program->started());
      // Three events mean that nothing was hidden. The size thus tells the two groups of cases
      // apart, here and for the pixel of the command bar below.
      EXPECT_EQ(s.program->textClickable(CommandText::OpenLog), c.events.size() == 3);
      // The protocol file is created at start-up even if there is nothing to report.
      EXPECT_EQ(readFile(s.dir / "protok.txt"), "");
      // A view option draws the command bar at once.
      EXPECT_EQ(s.canvas.getPixel(150, 5), c.events.size() == 3 ? clWhite : clLime);
    }
  }
}

TEST(StartUp, OptionMHidesTheLogCommandOnlyWhereTheMatrixViewExists) {
  // The same letters are given to both editions. The basic one has no matrix view to show, so "m"
  // must not take the command away there.
  Session full(Edition::full(), {"m", "2"});
  full.program->paint();
  EXPECT_FALSE(full.program->textVisible(CommandText::OpenLog));
  Session basic(Edition::basic(), {"m", "2"});
  basic.program->paint();
  EXPECT_TRUE(basic.program->textVisible(CommandText::OpenLog));
}

TEST(StartUp, ALaterPaintRepaintsWithoutReadingAFile) {
  Session s(Edition::full(), {"v"});
  s.started();
  // With the files gone, a paint that read them would report an error, and one that began a new
  // protocol would bring protok.txt back.
  std::filesystem::remove(s.dir / "netz.txt");
  std::filesystem::remove(s.dir / "eingabe.txt");
  std::filesystem::remove(s.dir / "protok.txt");
  s.program->paint();
  EXPECT_EQ(s.port.events, (Events{"window hourglass", "window default"}));
  EXPECT_FALSE(std::filesystem::exists(s.dir / "protok.txt"));
  // The repaint marks the old step number as stale, so that the next step wipes it.
  EXPECT_TRUE(s.program->display().stepNumberStale());
}

TEST(StartUp, AFailedStartUpReportsOnceAndWaitsForARestart) {
  struct Case {
    const char* missing;
  };
  for (const Case c : {Case{"netz.txt"}, Case{"eingabe.txt"}}) {
    SCOPED_TRACE(c.missing);
    Session s(Edition::full());
    // The files are read in the first paint, so removing one here makes that paint fail, not the
    // constructor.
    std::filesystem::remove(s.dir / c.missing);
    s.program->paint();
    ASSERT_EQ(s.port.errors.size(), 1u);
    EXPECT_EQ(s.port.errors[0].text(), "Datei nicht gefunden");
    EXPECT_EQ(s.port.errors[0].fileName, c.missing);
    EXPECT_EQ(s.port.events.back(), std::string("error Datei nicht gefunden ") + c.missing);
    EXPECT_TRUE(s.program->startupFailed());
    // The protocol is created although the load fails, whichever of the two files is missing.
    EXPECT_TRUE(std::filesystem::exists(s.dir / "protok.txt"));

    // Paints, steps and runs do nothing now.
    s.port.clear();
    // The failure is remembered: neither a second paint nor a step command tries to load again or
    // repeats the message. Only a restart does.
    s.program->paint();
    s.program->paint();
    s.program->keyPressed(' ');
    s.program->keyPressed('u');
    s.program->pressSingleStep();
    s.program->clickRunUntilStop();
    EXPECT_EQ(s.port.events, Events{});
    EXPECT_EQ(s.program->simulation().timeStep, 0);

    // "Neustart" tries again and, with the file back, succeeds.
    writeFile(s.dir / c.missing, std::string(c.missing) == "netz.txt" ? kNet : kInput);
    s.program->restart();
    EXPECT_TRUE(s.program->started());
    EXPECT_TRUE(s.port.errors.empty());
    s.program->keyPressed(' ');
    EXPECT_EQ(s.program->simulation().timeStep, 1);
  }
}

TEST(StartUp, AFailedRestartUncoversNeustartSoItCanBeTriedAgain) {
  Session s(Edition::full());
  s.started();
  // The first start succeeded, so here it is the restart alone that fails.
  std::filesystem::remove(s.dir / "eingabe.txt");
  s.program->restart();
  EXPECT_EQ(s.port.errors.size(), 1u);
  EXPECT_TRUE(s.program->textClickable(CommandText::Restart));
  EXPECT_FALSE(s.program->started());
  // Text 9 is the restart command. Its hand pointer comes last, after the error, so the command is
  // usable again even though nothing is loaded.
  EXPECT_EQ(s.port.events.back(), "pointer 9 hand");
}

// A restart that cannot even create the protocol file loads no net, so
// the warnings of the last load no longer stand.
TEST(StartUp, AFailedRestartDropsTheWarningsOfTheLastLoad) {
  // A cell without threshold and a record naming no cell.
  Session s(Edition::full(), {}, "z A 1 2\r\na 0.5\r\nr 2\r\n", "A 0\r\nX 1\r\n.\r\n");
  s.started();
  // One warning is for the cell A, which has no "s" line, and one for the record "X 1", which
  // names no cell of the net.
  ASSERT_EQ(s.program->loadWarnings().size(), 2u);
  std::filesystem::remove(s.dir / "protok.txt");
  // A directory under the file's name makes creating the file fail whatever rights the user has.
  // The tests below use the same means for the dump and the log.
  std::filesystem::create_directory(s.dir / "protok.txt");
  s.program->restart();
  ASSERT_FALSE(s.program->started());
  EXPECT_TRUE(s.program->loadWarnings().empty());
}

TEST(StartUp, ConnectionToAMissingCellIsWrittenToTheProtocol) {
  Session s(Edition::full(), {}, kBrokenNet);
  s.started();
  // The protocol quotes the faulty line after a ">" and puts the message below it. The start-up
  // still counts as done, as started() checks; it is the steps that refuse to run.
  EXPECT_EQ(readFile(s.dir / "protok.txt"), ">c X 1 1\r\n****Zelle fehlt****\r\n");
  EXPECT_TRUE(s.program->simulation().netError);
}

// ------------------------------------------------------------- net error

// The five lines as the window shows them: x 300, y 300 … 380.
Canvas expectedErrorFrame(const Edition& edition) {
  // The frame is drawn on an empty canvas, so comparing the whole window also shows that the
  // command bar and all else is gone. With 20 pixels a line the five lines stand at 300, 320, 340,
  // 360 and 380.
  Canvas expected(kWidth, kHeight, testing::testFont());
  expected.setFontHeight(14);
  const std::string stars(68, '*');
  const std::string lines[] = {stars, "Netzfehler:", "Simulation abgebrochen,",
                               "Details siehe Protokolldatei", stars};
  for (int i = 0; i < 5; ++i) {
    // The weight of the font depends on the edition, so each edition needs its own expected
    // picture.
    expected.setFontBold(edition.bold);
    expected.textOut(300, 300 + 20 * i, lines[i]);
  }
  return expected;
}

TEST(NetError, EveryStepCommandDrawsTheErrorFrameAndRunsNoStep) {
  struct Case {
    // Lambdas without captures turn into plain function pointers, which lets one table hold key
    // presses and mouse commands alike.
    const char* name;
    void (*command)(Program&);
  };
  const Case cases[] = {
      {"space", [](Program& p) { p.keyPressed(' '); }},
      {"u", [](Program& p) { p.keyPressed('u'); }},
      {"mouse", [](Program& p) { p.pressSingleStep(); }},
      {"click", [](Program& p) { p.clickRunUntilStop(); }},
  };
  for (const Edition* edition : kEditions) {
    const Canvas expected = expectedErrorFrame(*edition);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(edition->name) + " " + c.name);
      Session s(*edition, {}, kBrokenNet);
      s.started();
      c.command(*s.program);
      EXPECT_TRUE(sameRegion(s.canvas, expected, 0, 0, kWidth, kHeight));
      EXPECT_EQ(s.program->simulation().timeStep, 0);
      EXPECT_TRUE(s.program->netErrorMet());
      // Leaving out the presents changes nothing, so none was recorded: the frame is drawn without
      // one.
      EXPECT_EQ(s.port.withoutPresents(), s.port.events);
    }
  }
}

TEST(NetError, ARestartWithTheCorrectedFileRuns) {
  Session s(Edition::full(), {}, kBrokenNet);
  s.started();
  s.program->keyPressed(' ');
  EXPECT_EQ(s.program->simulation().timeStep, 0);
  writeFile(s.dir / "netz.txt", kNet);
  s.program->restart();
  // The restart begins the protocol anew, so the message of the broken net is gone and not merely
  // followed by more text.
  EXPECT_EQ(readFile(s.dir / "protok.txt"), "");
  s.program->keyPressed(' ');
  EXPECT_EQ(s.program->simulation().timeStep, 1);
}

// The window's status text names the cell, the line and where the protocol
// file is; a restart on the corrected file clears it.
TEST(NetError, TheTextNamesTheMissingCellUntilALoadFindsNone) {
  Session s(Edition::full(), {}, kBrokenNet);
  s.started();
  // The text gives the resolved path, while the temporary directory may be reached through a
  // symbolic link. Without canonical the two could differ although they name the same file.
  const std::string protocol = (std::filesystem::canonical(s.dir.path()) / "protok.txt").string();
  EXPECT_EQ(s.program->netErrorText(),
            "Netzfehler: Zelle \"X\" fehlt (netz.txt, Zeile 3); Details in " + protocol);
  ASSERT_EQ(s.program->missingCells().size(), 1u);
  EXPECT_EQ(s.program->missingCells()[0].line, "c X 1 1");
  writeFile(s.dir / "netz.txt", kNet);
  s.program->restart();
  EXPECT_EQ(s.program->netErrorText(), "");
  EXPECT_TRUE(s.program->missingCells().empty());
}

// ---------------------------------------------------------- cycle control

TEST(CycleControl, RunsUntilTheStopMarkerThenUntilTheEndOfTheInput) {
  Session s(Edition::full());
  s.started();
  // The marker stands at step 3, and that step still runs. Steps 0 to 3 give four presents and
  // leave the counter at 4, the number of the next step.
  s.program->keyPressed('u');
  EXPECT_EQ(s.program->simulation().timeStep, 4);
  EXPECT_EQ(s.port.events, (Events{"window hourglass", "present", "present", "present", "present",
                                   "window default"}));
  EXPECT_FALSE(s.program->simulation().input.inputEnded());

  s.port.clear();
  // The second run takes steps 4 and 5 and ends with the input, so the counter stands at 6. A
  // click also changes the pointer over its own text 11, which the key "u" leaves alone.
  s.program->clickRunUntilStop();
  EXPECT_EQ(s.program->simulation().timeStep, 6);
  EXPECT_EQ(s.port.events, (Events{"window hourglass", "pointer 11 hourglass", "present", "present",
                                   "pointer 11 hand", "window default"}));
  EXPECT_TRUE(s.program->simulation().input.inputEnded());

  // After the end of the input only single steps run.
  s.port.clear();
  s.program->keyPressed('u');
  s.program->clickRunUntilStop();
  EXPECT_EQ(s.port.events, Events{});
  EXPECT_EQ(s.program->simulation().timeStep, 6);
  // Single steps go on after the end of the input, from 6 to 8, and record no event, not even a
  // present.
  s.program->keyPressed(' ');
  s.program->pressSingleStep();
  EXPECT_EQ(s.program->simulation().timeStep, 8);
  EXPECT_EQ(s.port.events, Events{});
}

TEST(CycleControl, OnlySpaceLowerUAndLowerQAct) {
  for (char key : {'U', 'Q', 'x', '\r', '\0', 'b'}) {
    // The key is shown as a number, since some of these characters cannot be printed.
    SCOPED_TRACE(static_cast<int>(key));
    Session s(Edition::full());
    s.started();
    s.program->keyPressed(key);
    EXPECT_EQ(s.port.events, Events{});
    EXPECT_EQ(s.program->simulation().timeStep, 0);
  }
}

TEST(CycleControl, QClosesAnOpenLogAndQuits) {
  Session s(Edition::full());
  s.started();
  s.program->openLog();
  s.program->keyPressed(' ');
  s.program->keyPressed(' ');
  s.port.clear();
  s.program->keyPressed('q');
  // Quitting closes the log without the show and hide events that closeLog() causes; the quit is
  // the only event.
  EXPECT_EQ(s.port.events, Events{"quit"});
  EXPECT_FALSE(s.program->logOpen());
  const std::string log = readFile(s.dir / "logfile.txt");
  // An empty line, the header, and two rows, the last without its line end.
  EXPECT_EQ(log.substr(0, 2), "\r\n");
  EXPECT_NE(log.find("    A"), std::string::npos);
  // The last row is left without a line end, so a reader of the log must not wait for one.
  EXPECT_NE(log.back(), '\n');
}

TEST(CycleControl, AFileErrorInAStepEndsTheRunAndRestoresThePointers) {
  // The stop marker is so far off that the log has to reach the disk long before it, even if rows
  // are collected first.
  Session s(Edition::full(), {}, kNet, "A 0\r\n*** 100000\r\n");
  s.started();
  s.program->openLog();
  s.port.clear();
  // The other calls are copied as they are, and only write is replaced. It sets errno before it
  // returns -1, because the error text is taken from there.
  sys::SysCalls failing = sys::calls();
  failing.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  {
    // The failing calls are in place only within this block, so that whatever is written later
    // goes through the real ones again.
    sys::ScopedSysCalls inject(failing);
    s.program->clickRunUntilStop();
  }
  ASSERT_EQ(s.port.errors.size(), 1u);
  EXPECT_EQ(s.port.errors[0].text(), "Zu wenig Speicherplatz");
  EXPECT_EQ(s.port.errors[0].fileName, "logfile.txt");
  // A counter below the marker shows that the error ended the run, not the input.
  EXPECT_LT(s.program->simulation().timeStep, 100000);
  // The error comes before the pointers are restored, so an error must not leave the run by a way
  // that skips the last two events.
  const Events tail(s.port.events.end() - 3, s.port.events.end());
  EXPECT_EQ(tail, (Events{"error Zu wenig Speicherplatz logfile.txt", "pointer 11 hand",
                          "window default"}));
}

// ------------------------------------------------------------ step number

TEST(StepNumber, StandsEightyPixelsAboveTheBottomInTheEditionsStyle) {
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    Session s(*edition, {"v"});
    s.started();
    s.program->keyPressed(' ');
    Canvas expected(kWidth, kHeight, testing::testFont());
    expected.setFontBold(edition->bold);
    // The number drawn is that of the step which has just run: after the first step the counter is
    // 1, but the window shows "0".
    expected.textOut(1, kHeight - 80, "0");
    // The region reaches from two pixels above the text to 20 below its top, 518 to 539 in a
    // window 600 high, and leaves the rest of the picture out.
    EXPECT_TRUE(sameRegion(s.canvas, expected, 0, kHeight - 82, 40, kHeight - 60));
    EXPECT_EQ(s.program->display().stepNumberY(), kHeight - 80);
  }
}

TEST(StepNumber, ARedrawLetsTheNextStepWipeTheOldNumber) {
  struct Case {
    bool redraw;
    bool oldNumberWiped;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.redraw);
    Session s(Edition::full(), {"v"});
    s.started();
    s.program->keyPressed(' ');
    // The window grows from 600 to 700, so the next number stands at 620 instead of 520. What was
    // drawn at 520 stays there unless a step wipes it.
    s.canvas.resize(kWidth, kHeight + 100);
    if (c.redraw) s.program->redrawView();
    s.program->keyPressed(' ');
    // Without a redraw the old "0" is still there after the next step. With one, the number is
    // stale and that step clears its old place.
    EXPECT_EQ(allWhite(s.canvas, 0, kHeight - 80, 40, kHeight - 66), c.oldNumberWiped);
    EXPECT_FALSE(allWhite(s.canvas, 0, kHeight + 20, 40, kHeight + 34));
    // The step has drawn a fresh number, so the mark is off in both cases.
    EXPECT_FALSE(s.program->display().stepNumberStale());
  }
}

TEST(StepNumber, TheCounterWrapsAfterItsLargestValue) {
  Session s(Edition::full());
  s.started();
  // Signed overflow is undefined in C++, so a plain ++ could not promise the result expected
  // below; the counter has to wrap by other means.
  s.program->simulation().timeStep = INT32_MAX;
  s.program->keyPressed(' ');
  EXPECT_EQ(s.program->simulation().timeStep, INT32_MIN);
}

// ---------------------------------------------------------------- restart

TEST(Restart, ShowsItsMarkerAndStartsFromTheTopOfTheInput) {
  Session s(Edition::full());
  s.started();
  // The first "u" runs to the stop marker and the second to the end of the input, so the restart
  // begins from a reader that has nothing left.
  s.program->keyPressed('u');
  s.program->keyPressed('u');
  ASSERT_TRUE(s.program->simulation().input.inputEnded());
  s.program->openLog();
  s.port.clear();

  s.program->restart();
  // Text 10 is the restart's marker. It is shown before the work begins and hidden after it, and
  // the start-up's own hourglass, caption and default pointer lie in between. That nesting is why
  // the window's pointer is set twice in a row.
  EXPECT_EQ(
      s.port.events,
      (Events{"show 10", "pointer 10 hourglass", "pointer 9 hourglass", "window hourglass",
              "window hourglass", "caption Demo", "window default", "hide 10", "pointer 10 default",
              "pointer 9 default", "window default", "pointer 9 hand", "window default"}));
  const Simulation& sim = s.program->simulation();
  EXPECT_EQ(sim.timeStep, 0);
  EXPECT_EQ(s.program->display().trace().traceRow, 20);
  EXPECT_FALSE(sim.input.inputEnded());
  // The log stays open but records nothing more.
  EXPECT_TRUE(s.program->logOpen());
  // The open log and the recording are two states: the file and the command to close it stay,
  // while rows are no longer taken.
  EXPECT_FALSE(s.program->display().log().records().logOn);
  EXPECT_TRUE(s.program->textVisible(CommandText::CloseLog));
  // The area below the command bar is cleared down to 60 pixels above the
  // bottom; the bar is drawn again.
  EXPECT_TRUE(allWhite(s.canvas, 1, 19, kWidth, kHeight - 60));
  EXPECT_EQ(s.canvas.getPixel(300, 5), clLime);

  // Reaching step 4 again shows that the stop marker at step 3 was read anew.
  s.program->keyPressed('u');
  EXPECT_EQ(s.program->simulation().timeStep, 4);
}

// ---------------------------------------------------------------- outputs

TEST(Outputs, TheDumpShowsItsMarkerAndWritesTheFile) {
  // Text 8 is the dump's marker and text 2 its command: the marker takes the command's place while
  // the file is written, and the idle list undoes this. The restart command waits as well, with
  // its pointer 9.
  const Events busy{"show 8", "pointer 8 hourglass", "hide 2", "pointer 9 hourglass",
                    "window hourglass"};
  const Events idle{"pointer 9 hand", "window default", "hide 8", "pointer 8 default", "show 2"};
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    Session s(*edition);
    s.started();
    s.program->keyPressed(' ');
    s.program->dumpState();
    Events expected = busy;
    expected.insert(expected.end(), idle.begin(), idle.end());
    EXPECT_EQ(s.port.events, expected);
    const std::string dump = readFile(s.dir / "zustand.txt");
    // The prefix depends on the edition. The number is 1 because one step has run, so the dump
    // names the counter and not the last step as the window does.
    const std::string header =
        std::string(edition->dumpLinePrefix) + "**** Zustand im Zeittakt 1 ****\r\n";
    EXPECT_EQ(dump.substr(0, header.size()), header);
    EXPECT_EQ(s.canvas.getPixel(300, 5), clLime);
  }
}

TEST(Outputs, AFailedDumpIsReportedAndTheWindowReturnsToIdle) {
  Session s(Edition::full());
  s.started();
  std::filesystem::create_directory(s.dir / "zustand.txt");
  s.program->dumpState();
  ASSERT_EQ(s.port.errors.size(), 1u);
  EXPECT_EQ(s.port.errors[0].fileName, "zustand.txt");
  // The command is shown again after the failure too, so the user can try once more.
  EXPECT_EQ(s.port.events.back(), "show 2");
  EXPECT_TRUE(s.program->textClickable(CommandText::Dump));
  EXPECT_TRUE(s.program->fileErrorReported());
}

TEST(Outputs, ThePictureIsABitmapWithOptionCAndAPrintJobOtherwise) {
  struct Case {
    std::vector<std::string> letters;
    const char* written;
    const char* notWritten;
    std::string start;
  };
  const Case cases[] = {
      {{"c"}, "bild.bmp", "bild.pcl", "BM"},
      {{},
       "bild.pcl",
       "bild.bmp",
       "\x1b"
       "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    Session s(Edition::full(), c.letters);
    s.started();
    s.program->printPicture();
    // The events are the same for both formats; the option changes only which file is written.
    EXPECT_EQ(s.port.events,
              (Events{"show 7", "pointer 3 hourglass", "pointer 7 hourglass", "window hourglass",
                      "hide 7", "pointer 7 default", "pointer 3 hand", "window default"}));
    // Two bytes are enough to tell the formats apart. The literal "\x1b" "E" is split in the table
    // because E is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(readFile(s.dir / c.written).substr(0, 2), c.start);
    EXPECT_FALSE(std::filesystem::exists(s.dir / c.notWritten));
  }
}

TEST(Outputs, ThePngPictureHoldsTheWholeWindow) {
  Session s(Edition::full());
  s.started();
  s.program->savePng();
  EXPECT_EQ(s.port.events, (Events{"window hourglass", "window default"}));
  // A PNG file begins with a byte that is not text, and its letters stand at positions 1 to 3.
  EXPECT_EQ(readFile(s.dir / "bild.png").substr(1, 3), "PNG");
}

// ------------------------------------------------------------------- log

TEST(Log, OpeningAndClosingSwitchTheTexts) {
  Session s(Edition::full());
  s.started();
  s.program->openLog();
  // Opening records no "hide 4", so whether the opening command is still usable has to be asked
  // separately below.
  EXPECT_EQ(s.port.events, (Events{"show 6", "show 5"}));
  EXPECT_FALSE(s.program->textClickable(CommandText::OpenLog));
  EXPECT_TRUE(s.program->display().log().records().logOn);
  s.port.clear();
  s.program->closeLog();
  EXPECT_EQ(s.port.events, (Events{"show 4", "hide 6", "hide 5"}));
  EXPECT_FALSE(s.program->display().log().records().logOn);
  // Nothing ran in between: the file is empty.
  EXPECT_EQ(readFile(s.dir / "logfile.txt"), "");
  EXPECT_TRUE(s.program->textClickable(CommandText::OpenLog));
}

TEST(Log, ReopeningStartsANewFile) {
  Session s(Edition::full());
  s.started();
  // The first log covers steps 0 and 1, the second only step 2. A shorter file without a row for
  // step 0 shows that reopening replaces the old content and does not append to it.
  s.program->openLog();
  s.program->keyPressed(' ');
  s.program->keyPressed(' ');
  s.program->closeLog();
  const std::string first = readFile(s.dir / "logfile.txt");
  s.program->openLog();
  s.program->keyPressed(' ');
  s.program->closeLog();
  const std::string second = readFile(s.dir / "logfile.txt");
  EXPECT_LT(second.size(), first.size());
  EXPECT_EQ(second.find("     0 "), std::string::npos);
}

TEST(Log, AFileThatCannotBeCreatedLeavesTheLogClosed) {
  Session s(Edition::full());
  s.started();
  std::filesystem::create_directory(s.dir / "logfile.txt");
  s.program->openLog();
  ASSERT_EQ(s.port.errors.size(), 1u);
  EXPECT_EQ(s.port.errors[0].fileName, "logfile.txt");
  // The error is the only event: the texts for an open log must not appear if the file could not
  // be created.
  EXPECT_EQ(s.port.events.size(), 1u);
  EXPECT_FALSE(s.program->logOpen());
  EXPECT_FALSE(s.program->display().log().records().logOn);
}

TEST(Log, ClosingTheWindowClosesAnOpenLogAndTouchesNoFileOtherwise) {
  Session s(Edition::full());
  s.started();
  // Closing the window without an open log must not create its file. The second call, after
  // openLog() and a step, has to write what was recorded and close it.
  s.program->windowClosing();
  EXPECT_FALSE(std::filesystem::exists(s.dir / "logfile.txt"));
  s.program->openLog();
  s.program->keyPressed(' ');
  s.program->windowClosing();
  EXPECT_FALSE(s.program->logOpen());
  EXPECT_NE(readFile(s.dir / "logfile.txt").find("    A"), std::string::npos);
}

}  // namespace
}  // namespace zellnetz
