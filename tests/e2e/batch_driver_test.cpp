// Runs the real headless driver of this build on fixture files, each run in
// a fresh current directory, and checks the files it leaves and its exit
// status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using Args = std::vector<std::string>;

// The status stays -1 unless the command ended by a normal exit, so a run that never reached one
// matches no expected status.
struct Outcome {
  int status = -1;
  std::string standardError;
};

// Makes one shell word of the text. An empty text becomes '' and so still counts as an argument;
// unquoted it would vanish and shift the positional parameters.
std::string quoted(const std::string& text) {
  std::string out = "'";
  // A single quote can't be escaped inside single quotes, so the word is closed, an escaped quote
  // added and the word reopened: a'b becomes 'a'\''b'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Holds two temporary directories: the driver runs in one, and its standard error goes to the
// other, so that files() sees only what the driver or the test put there. A second run on the same
// object would find the files of the first, which is why the tests create one object per run.
class BatchRun {
 public:
  // The driver's arguments after the three positional parameters; the net
  // and input files are fixtures.
  Outcome run(const Args& tail, const std::string& net = "pair.net",
              const std::string& input = "pair.inp") {
    Args arguments{"Demo", fixturePath(net), fixturePath(input)};
    arguments.insert(arguments.end(), tail.begin(), tail.end());
    return runRaw(arguments);
  }

  Outcome runRaw(const Args& arguments) {
    // The && keeps the driver from running in the wrong directory: if cd fails, the shell's own
    // failure status is reported instead.
    std::string command = "cd " + quoted(dir.path().string()) + " && " +
                          quoted((testing::binaryDir() / "zellnetz-batch").string());
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    command += " >/dev/null 2>" + quoted((capture_ / "stderr").string());
    const int raw = std::system(command.c_str());
    Outcome outcome;
    // std::system returns a wait status, not the exit code, so the code has to be extracted: a
    // driver that exits with 3 gives 3 here.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.standardError = readFile(capture_ / "stderr");
    return outcome;
  }

  // The set makes comparisons independent of the directory order. Subdirectories are listed too,
  // since the entry type isn't checked.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::string file(const std::string& name) const { return readFile(dir / name); }

  // Public because tests also prepare the directory before a run and look up file sizes in it.
  testing::TempDir dir;

 private:
  // An empty name is passed on as it is; joined to "e2e/" it would name the fixture directory
  // instead of no file.
  static std::string fixturePath(const std::string& name) {
    return name.empty() ? name : testing::fixture("e2e/" + name).string();
  }
  testing::TempDir capture_;
};

const Edition& edition() { return testing::buildEdition(); }

TEST(BatchDriver, WithoutCommandsRunsUntilStopAndWritesOnlyTheProtocol) {
  BatchRun batch;
  const Outcome outcome = batch.run({});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, "");
  // Comparing the whole set also proves that no dump, log or picture was written.
  EXPECT_EQ(batch.files(), std::set<std::string>{"protok.txt"});
  EXPECT_EQ(batch.file("protok.txt"), "");
}

TEST(BatchDriver, TheDumpShowsTheStepsThatRan) {
  struct Case {
    Args commands;
    const char* step;
  };
  // The dump names the next step, counted from 0: a run that halts after step 3 shows 4, and one
  // that used up the input after step 5 shows 6. Step commands add up, so 2 and 1 give 3.
  const Case cases[] = {
      {{"--step=0", "--dump"}, "0"},
      {{"--step", "--dump"}, "1"},
      {{"--step=2", "--step", "--dump"}, "3"},
      {{"--run", "--dump"}, "4"},                    // the stop marker stands at step 3
      {{"--run", "--run", "--run", "--dump"}, "6"},  // the input ended at step 5
      {{"--step=2", "--restart", "--dump"}, "0"},
  };
  // The prefix depends on the edition being built, so the expected lines are put together from it.
  const std::string prefix(edition().dumpLinePrefix);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands.front());
    BatchRun batch;
    const Outcome outcome = batch.run(c.commands);
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    const std::string dump = batch.file("zustand.txt");
    const std::string header = prefix + "**** Zustand im Zeittakt " + c.step + " ****\r\n";
    EXPECT_EQ(dump.substr(0, header.size()), header);
    const std::string end = "\r\n" + prefix + "**** Ende ****\r\n";
    // Must stop the test here: with a shorter dump the unsigned subtraction below would wrap
    // around and substr would throw.
    ASSERT_GE(dump.size(), end.size());
    EXPECT_EQ(dump.substr(dump.size() - end.size()), end);
  }
}

TEST(BatchDriver, TheLogHoldsTheStepsBetweenOpeningAndClosing) {
  BatchRun batch;
  // The first --step runs step 0 before the log opens, --step=2 runs steps 1 and 2 into it, and
  // the last runs step 3 after it closed.
  const Outcome outcome = batch.run({"--step", "--log-open", "--step=2", "--log-close", "--step"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  const std::string log = batch.file("logfile.txt");
  // The log opens with a line end and seven blanks, the width that "     1 " takes up in a step's
  // row.
  EXPECT_EQ(log.substr(0, 9), "\r\n       ");
  EXPECT_EQ(log.find("\r\n     0 "), std::string::npos);
  EXPECT_NE(log.find("\r\n     1 "), std::string::npos);
  EXPECT_NE(log.find("\r\n     2 "), std::string::npos);
  EXPECT_EQ(log.find("\r\n     3 "), std::string::npos);
}

TEST(BatchDriver, AnOpenLogIsClosedCompleteAtTheEnd) {
  BatchRun batch;
  const Outcome outcome = batch.run({"--log-open", "--run"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  // The last row (step 3) has no line end of its own.
  const std::string log = batch.file("logfile.txt");
  const auto lastRow = log.rfind("\r\n     3 ");
  ASSERT_NE(lastRow, std::string::npos);
  // The search starts 2 characters on, past the line end that introduces the row itself and would
  // otherwise be found.
  EXPECT_EQ(log.find("\r\n", lastRow + 2), std::string::npos);
}

TEST(BatchDriver, LogCommandsActOnlyWhereTheirTextIsShown) {
  struct Case {
    Args commands;
  };
  const Case cases[] = {
      {{"--log-close", "--step"}},      // the log is closed: nothing to close
      {{"v", "--log-open", "--step"}},  // a view option hides "Logfile öffnen"
      {{"g", "--log-open", "--step"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands.front());
    BatchRun batch;
    const Outcome outcome = batch.run(c.commands);
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    // A command that doesn't act is no error: the status stays 0 and only logfile.txt is missing.
    EXPECT_EQ(batch.files(), std::set<std::string>{"protok.txt"});
  }
}

TEST(BatchDriver, PicturesOfTheWindowSize) {
  struct Case {
    Args commands;
    const char* file;
    std::size_t size;
  };
  // A BMP has 54 bytes of headers and 3 bytes per pixel. Both widths give rows divisible by 4 (3 ×
  // 784 = 2352, 3 × 1008 = 3024), so no padding is added.
  const Case cases[] = {
      // 16 × 49 = 784 pixels wide, 600 − 46 = 554 rows.
      {{"c", "--size=800x600", "--picture"}, "bild.bmp", 54 + 3 * 784 * 554},
      // 16 × 63 = 1008 pixels wide, 768 − 46 = 722 rows.
      {{"c", "--picture"}, "bild.bmp", 54 + 3 * 1008 * 722},
      // Job start 48 bytes, 2 × 553 rows of ESC "*b197W" and 197 bytes, job end 6.
      {{"--size=800x600", "--picture"}, "bild.pcl", 48 + 2 * 553 * (7 + 197) + 6},
  };
  for (const Case& c : cases) {
    // The first argument is "c" in two of the cases, so the second one is shown.
    SCOPED_TRACE(c.commands[1]);
    BatchRun batch;
    const Outcome outcome = batch.run(c.commands);
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(batch.files(), (std::set<std::string>{"protok.txt", c.file}));
    EXPECT_EQ(fs::file_size(batch.dir / c.file), c.size);
  }
}

TEST(BatchDriver, ThePngFollowsTheRedraw) {
  // Both runs write bild.png, so each needs a directory of its own.
  BatchRun plain;
  ASSERT_EQ(plain.run({"--png"}).status, 0);
  BatchRun redrawn;
  ASSERT_EQ(redrawn.run({"--redraw", "--png"}).status, 0);
  const std::string before = plain.file("bild.png");
  EXPECT_EQ(before.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The redraw draws the command bar, which the start-up without a view
  // option leaves out.
  EXPECT_NE(before, redrawn.file("bild.png"));
}

TEST(BatchDriver, TheNetErrorRefusesStepsWithStatusThree) {
  struct Case {
    Args commands;
    int status;
  };
  // Status 3 needs a command that would run steps. No command at all counts as one, since the
  // driver then runs until the stop, while --step=0 asks for none.
  const Case cases[] = {
      {{}, 3},
      {{"--step"}, 3},
      {{"--dump"}, 0},  // no step or run command
      {{"--step=0"}, 0},
  };
  for (const Case& c : cases) {
    // front() on an empty vector is undefined, hence the separate name for the case without
    // commands.
    SCOPED_TRACE(c.commands.empty() ? "none" : c.commands.front());
    BatchRun batch;
    const Outcome outcome = batch.run(c.commands, "missing_cell.net");
    EXPECT_EQ(outcome.status, c.status) << outcome.standardError;
    // The protocol is the same in every case, so the error is recorded even if no step was asked
    // for.
    EXPECT_EQ(batch.file("protok.txt"), ">c X 1 1\r\n****Zelle fehlt****\r\n");
  }
}

TEST(BatchDriver, AFileErrorIsReportedOnStandardErrorWithStatusOne) {
  struct Case {
    const char* name;  // of the missing file
    std::string net;
    std::string input;
    Args commands;
    std::set<std::string> files;
  };
  // In the second case the dump is still written although the status is 1: a failed start-up
  // doesn't keep later commands from being carried out.
  const Case cases[] = {
      {"absent.net", "absent.net", "pair.inp", {"--step"}, {"protok.txt"}},
      // The net was loaded before the input file failed: the dump holds it.
      {"absent.inp", "pair.net", "absent.inp", {"--step", "--dump"}, {"protok.txt", "zustand.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchRun batch;
    const Outcome outcome = batch.run(c.commands, c.net, c.input);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.standardError.find("Datei nicht gefunden"), std::string::npos);
    EXPECT_NE(outcome.standardError.find(c.name), std::string::npos);
    EXPECT_EQ(batch.files(), c.files);
    // The start-up failed: the step ran nothing.
    if (c.files.contains("zustand.txt")) {
      const std::string dump = batch.file("zustand.txt");
      const std::string header =
          std::string(edition().dumpLinePrefix) + "**** Zustand im Zeittakt 0 ****\r\n";
      EXPECT_EQ(dump.substr(0, header.size()), header);
      EXPECT_NE(dump.find("\r\nz A 1 2\r\n"), std::string::npos);
    }
  }
}

TEST(BatchDriver, AFileErrorWinsOverTheNetError) {
  BatchRun batch;
  // A directory of that name keeps the driver from writing its dump there. The --step on this net
  // would alone give status 3, so 1 shows which error takes precedence.
  fs::create_directory(batch.dir / "zustand.txt");
  const Outcome outcome = batch.run({"--step", "--dump"}, "missing_cell.net");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.standardError.find("zustand.txt"), std::string::npos);
}

TEST(BatchDriver, ARefusedOptionWritesNoFile) {
  for (const char* option : {"--frobnicate", "--step=x", "--size=10"}) {
    SCOPED_TRACE(option);
    BatchRun batch;
    // The valid --dump comes first, yet not even protok.txt appears: the arguments are checked as
    // a whole before anything is carried out.
    const Outcome outcome = batch.run({"--dump", option});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.standardError.find("usage: zellnetz-batch"), std::string::npos);
    EXPECT_TRUE(batch.files().empty());
  }
}

TEST(BatchDriver, AMissingFileNameIsAnEmptyName) {
  BatchRun batch;
  // Only the first positional parameter is given. The status is 1, as for a file that can't be
  // found, and not 2, as for a refused option.
  const Outcome outcome = batch.runRaw({"Demo"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.standardError.find("zellnetz-batch: "), std::string::npos);
}

}  // namespace
}  // namespace zellnetz
