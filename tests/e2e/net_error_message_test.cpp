// The net error through the real headless driver: once per run, each missing
// cell on standard error with the description file, its line as the reader
// counts lines (CR, LF and CR LF alike), and the protocol file's full path;
// the protocol file itself stays as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The net's lines; connections to XY (line 4) and QQ (line 8) name no cell.
const std::vector<std::string> kNetLines = {
    "* zwei Zellen", "z A 1 2", "s 10", "c XY 1 1", "c B 5 1", "z B 1 8", "s 10", "c QQ 2 2",
};

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

struct DriverRun {
  testing::TempDir dir;
  testing::BatchOutcome outcome;

  DriverRun(const std::string& net, const Args& commands) {
    testing::writeFile(dir / "netz.txt", net);
    testing::writeFile(dir / "eingabe.txt", "A 0\n*** 3\n.\n");
    Args args{"Demo", "netz.txt", "eingabe.txt"};
    args.insert(args.end(), commands.begin(), commands.end());
    outcome = testing::runBatchProcess(dir.path(), args);
  }
  // The protocol file as the program names it: the working directory's
  // full path, symbolic links resolved as the system reports it.
  std::string protocolPath() const { return (fs::canonical(dir.path()) / "protok.txt").string(); }
  std::string message(const std::string& name, int line) const {
    return "Netzfehler: Zelle \"" + name + "\" fehlt (netz.txt, Zeile " + std::to_string(line) +
           "); Details in " + protocolPath() + "\n";
  }
};

TEST(NetErrorMessage, NamesEachMissingCellWithItsLineOnceWhateverTheLineEnds) {
  const std::string expectedProtocol =
      ">c XY 1 1\r\n****Zelle fehlt****\r\n>c QQ 2 2\r\n****Zelle fehlt****\r\n";
  for (const std::string lineEnd : {"\r", "\n", "\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(lineEnd));
    // Three presses of the space key and a run all meet the error.
    const DriverRun run(joined(kNetLines, lineEnd), {"--step=3", "--run"});
    EXPECT_EQ(run.outcome.status, 3);
    EXPECT_EQ(testing::withoutLoadWarnings(run.outcome.standardError),
              run.message("XY", 4) + run.message("QQ", 8));
    EXPECT_EQ(testing::readFile(run.dir / "protok.txt"), expectedProtocol);
  }
}

// A line feed after a carriage return ends no second line, and a carriage
// return before a line feed is not counted twice.
TEST(NetErrorMessage, MixedLineEndsCountAsTheReaderEndsLines) {
  const std::string net = "z A 1 2\r\n\r\ns 10\n\nc XY 1 1\r\rc ZZ 1 1\n";
  const DriverRun run(net, {"--step"});
  EXPECT_EQ(run.outcome.status, 3);
  EXPECT_EQ(testing::withoutLoadWarnings(run.outcome.standardError),
            run.message("XY", 5) + run.message("ZZ", 7));
}

TEST(NetErrorMessage, NothingIsSaidWhileNoStepMeetsTheError) {
  const DriverRun run(joined(kNetLines, "\n"), {"--dump"});
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(testing::withoutLoadWarnings(run.outcome.standardError), "");
}

TEST(NetErrorMessage, ManyMissingCellsAreCountedAfterTheFirstTen) {
  std::vector<std::string> lines{"z A 1 2", "s 10"};
  for (int i = 0; i < 13; ++i) lines.push_back("c M" + std::to_string(i) + " 1 1");
  const DriverRun run(joined(lines, "\n"), {"--step"});
  EXPECT_EQ(run.outcome.status, 3);
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += run.message("M" + std::to_string(i), i + 3);
  expected +=
      "Netzfehler: 3 weitere Zellen fehlen (netz.txt); Details in " + run.protocolPath() + "\n";
  EXPECT_EQ(testing::withoutLoadWarnings(run.outcome.standardError), expected);
}

// Bytes of the file cannot steer the terminal the message is shown on.
TEST(NetErrorMessage, ControlCharactersOfANameAreShownAsQuestionMarks) {
  const DriverRun run("z A 1 2\ns 10\nc X\x1b[2J\x07 1 1\n", {"--step"});
  EXPECT_EQ(run.outcome.status, 3);
  EXPECT_EQ(testing::withoutLoadWarnings(run.outcome.standardError), run.message("X?[2J?", 3));
}

}  // namespace
}  // namespace zellnetz
