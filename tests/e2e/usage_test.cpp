// The usage paths of the real programs: --help, -h and --version print and
// exit 0 without running anything or opening a window, zellnetz-batch without
// parameters prints its usage to standard error and exits 2 writing no file,
// and every script of scripts/ answers --help.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::shellQuoted;
using Args = std::vector<std::string>;

struct Result {
  int status = -1;  // 124 or 137 when the time limit ended the program
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in `dir` under a time limit; `environment`
// is put before the command as for env(1).
Result runIn(const fs::path& dir, const fs::path& program, const Args& arguments,
             const std::string& environment = "") {
  static const testing::TempDir capture;
  std::string command = "cd " + shellQuoted(dir.string()) + " && env " + environment +
                        " timeout -s KILL 30 " + shellQuoted(program.string());
  for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
  command += " >" + shellQuoted((capture / "out").string()) + " 2>" +
             shellQuoted((capture / "err").string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(capture / "out"),
          readFile(capture / "err")};
}

// The version of the project, as its CMakeLists.txt states it.
std::string projectVersion() {
  const std::string lists = readFile(testing::sourceDir() / "CMakeLists.txt");
  std::smatch match;
  EXPECT_TRUE(
      std::regex_search(lists, match, std::regex(R"(project\(zellnetz VERSION ([0-9.]+))")));
  return match.size() > 1 ? match[1].str() : "";
}

std::string editionName() { return std::string(testing::buildEdition().name); }

struct Program {
  std::string name;
  bool batch;
};

const Program kPrograms[] = {{"zellnetz-batch", true}, {"zellnetz", false}};

fs::path programPath(const Program& program) { return testing::binaryDir() / program.name; }

TEST(Usage, HelpAndVersionAnswerAndRunNothing) {
  for (const Program& program : kPrograms) {
    if (!fs::exists(programPath(program))) {
      ADD_FAILURE() << program.name << " is not built";
      continue;
    }
    for (const std::string option : {"--help", "-h"}) {
      SCOPED_TRACE(program.name + " " + option);
      testing::TempDir dir;
      // Without a display, so the window program could not open a window.
      const Result result = runIn(dir.path(), programPath(program), {option},
                                  "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_TRUE(result.out.starts_with("usage: " + program.name +
                                         " CAPTION NETFILE INPUTFILE [OPTION...]"))
          << result.out;
      EXPECT_NE(result.out.find("\n  d N  1  "), std::string::npos) << result.out;
      EXPECT_NE(result.out.find("Exit status:"), std::string::npos);
      EXPECT_EQ(result.out.find("--log-open") != std::string::npos, program.batch);
      EXPECT_EQ(result.err, "");
      EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
    }
    testing::TempDir dir;
    const Result version = runIn(dir.path(), programPath(program), {"--version"},
                                 "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out,
              program.name + " " + projectVersion() + " (" + editionName() + " edition)\n");
    EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
  }
}

// With a display the window program would open its window and wait: the
// time limit would end it.
TEST(Usage, WindowProgramAnswersHelpWithoutOpeningAWindowWhereItCould) {
  const Program& window = kPrograms[1];
  if (!fs::exists(programPath(window))) GTEST_SKIP() << "built without the window program";
  testing::TempDir dir;
  const Result result =
      runIn(dir.path(), programPath(window), {"--help"}, "QT_QPA_PLATFORM=offscreen");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("usage: zellnetz ")) << result.out;
  EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
}

TEST(Usage, BatchWithoutParametersPrintsTheUsageToStandardErrorAndWritesNothing) {
  testing::TempDir dir;
  const Result result = runIn(dir.path(), programPath(kPrograms[0]), {});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with("usage: zellnetz-batch CAPTION")) << result.err;
  EXPECT_NE(result.err.find("--step[=N]"), std::string::npos);
  EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
}

// Only as the one parameter: with files after it "-h" is the caption.
TEST(Usage, HelpAmongOtherParametersIsAnOrdinaryParameter) {
  testing::TempDir dir;
  const Result result = runIn(dir.path(), programPath(kPrograms[0]),
                              {"-h", testing::fixture("e2e/pair.net").string(),
                               testing::fixture("e2e/pair.inp").string(), "--step"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.find("usage:"), std::string::npos);
  EXPECT_EQ(testing::fileNamesIn(dir.path()), std::set<std::string>{"protok.txt"});
}

TEST(Usage, BadBatchOptionNamesItselfTheCommandLineAndHelp) {
  testing::TempDir dir;
  const Result result =
      runIn(dir.path(), programPath(kPrograms[0]), {"D", "n.txt", "e.txt", "--stepp"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("unknown option --stepp"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("usage: zellnetz-batch CAPTION"), std::string::npos);
  EXPECT_NE(result.err.find("zellnetz-batch --help"), std::string::npos);
  EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
}

// Without the caption the net file would be read as the caption and the
// input file as the net: the program says what is missing and runs nothing.
TEST(Usage, AnOptionInPlaceOfTheInputFileSaysTheCaptionIsMissing) {
  testing::TempDir dir;
  const Args cases[] = {{"n.txt", "e.txt", "--check"}, {"n.txt", "e.txt", "--run", "v"}};
  for (const Args& arguments : cases) {
    const Result result = runIn(dir.path(), programPath(kPrograms[0]), arguments);
    EXPECT_EQ(result.status, 2) << arguments[2];
    EXPECT_NE(result.err.find("the caption is missing"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(arguments[2]), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: zellnetz-batch CAPTION NETFILE INPUTFILE"),
              std::string::npos);
    EXPECT_EQ(result.err.find("Datei nicht gefunden"), std::string::npos) << result.err;
    EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
  }
}

// The scripts of scripts/ answer --help at once, with their usage, instead
// of doing their work. scripts/bench is checked with the benchmarks.
TEST(Usage, EveryScriptAnswersHelp) {
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(testing::sourceDir() / "scripts")) {
    const fs::path& path = entry.path();
    const bool executable =
        (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (!entry.is_regular_file() || !executable || path.filename() == "bench") continue;
    ++scripts;
    SCOPED_TRACE(path.string());
    testing::TempDir dir;
    const Result result = runIn(dir.path(), path, {"--help"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("usage: scripts/" + path.filename().string())) << result.out;
    EXPECT_TRUE(testing::fileNamesIn(dir.path()).empty());
  }
  EXPECT_GT(scripts, 0);
}

}  // namespace
}  // namespace zellnetz
