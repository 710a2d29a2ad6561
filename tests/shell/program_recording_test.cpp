// The recordings and the seed as the window's commands drive them: ending
// on "q", going on over a restart, a net that changed its cells, a
// recording started before a net could be loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "recording_port.h"
#include "shell/program.h"
#include "support/injected_failures.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::writeFile;

// A is stimulated in step 0, fires in step 1 and lifts B to 5 in step 2.
constexpr const char* kNet =
    "z A 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc B 5 1\r\n"
    "z B 1 8\r\ns 10\r\na 0.5\r\nr 2\r\nc A 5 1\r\n";
// The same net with B renamed.
constexpr const char* kRenamedNet =
    "z A 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc C 5 1\r\n"
    "z C 1 8\r\ns 10\r\na 0.5\r\nr 2\r\nc A 5 1\r\n";
constexpr const char* kInput = "A 0\r\n*** 3\r\nB 5\r\n.\r\n";

class Session {
 public:
  explicit Session(std::vector<std::string> letters = {}) : canvas(800, 600, testing::testFont()) {
    writeFile(dir / "netz.txt", kNet);
    writeFile(dir / "eingabe.txt", kInput);
    std::vector<std::string> parameters{"Demo", "netz.txt", "eingabe.txt"};
    parameters.insert(parameters.end(), letters.begin(), letters.end());
    program = std::make_unique<Program>(parameters, Edition::full(), canvas, port);
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) program->keyPressed(' ');
  }
  bool exists(const char* name) const { return std::filesystem::exists(dir / name); }

  testing::TempDir dir;
  testing::ScopedCurrentDir cwd{dir.path()};
  Canvas canvas;
  testing::RecordingPort port;
  std::unique_ptr<Program> program;
};

TEST(Recordings, QEndsBothWholeAndTheFilesAppearOnlyThen) {
  Session session;
  session.program->paint();
  session.program->recordSpikes("s.csv");
  session.program->recordPotentials("p.csv");
  EXPECT_TRUE(session.program->recordingSpikes());
  EXPECT_TRUE(session.program->recordingPotentials());
  session.steps(3);
  EXPECT_FALSE(session.exists("s.csv"));
  EXPECT_FALSE(session.exists("p.csv"));

  session.program->keyPressed('q');
  EXPECT_FALSE(session.program->recordingSpikes());
  EXPECT_FALSE(session.program->recordingPotentials());
  EXPECT_EQ(readFile(session.dir / "s.csv"), "step,position,cell\r\n1,2,A\r\n");
  EXPECT_EQ(readFile(session.dir / "p.csv"), "step,B,A\r\n0,0,20\r\n1,0,0\r\n2,5,0\r\n");
  EXPECT_TRUE(session.port.errors.empty());
  EXPECT_EQ(session.port.events.back(), "quit");
  // Only the finished files and the protocol are left: no temporary file.
  EXPECT_EQ(testing::directoryEntries(session.dir.path()),
            (std::set<std::string>{"netz.txt", "eingabe.txt", "protok.txt", "s.csv", "p.csv"}));
}

TEST(Recordings, EachStopsOnItsOwn) {
  Session session;
  session.program->paint();
  session.program->recordSpikes("s.csv");
  session.program->recordPotentials("p.csv");
  session.steps(1);
  session.program->stopPotentialRecording();
  EXPECT_TRUE(session.program->recordingSpikes());
  EXPECT_FALSE(session.program->recordingPotentials());
  session.steps(1);
  session.program->stopSpikeRecording();
  EXPECT_FALSE(session.program->recordingSpikes());
  EXPECT_EQ(readFile(session.dir / "p.csv"), "step,B,A\r\n0,0,20\r\n");
  EXPECT_EQ(readFile(session.dir / "s.csv"), "step,position,cell\r\n1,2,A\r\n");
}

// The potentials' columns are those of the header: a restart that loads
// other cells ends that recording with the rows it has; spikes go on.
TEST(Recordings, ARestartWithOtherCellsEndsThePotentialsWhole) {
  Session session;
  session.program->paint();
  session.program->recordSpikes("s.csv");
  session.program->recordPotentials("p.csv");
  session.steps(2);
  writeFile(session.dir / "netz.txt", kRenamedNet);
  session.program->restart();
  EXPECT_FALSE(session.program->recordingPotentials());
  EXPECT_TRUE(session.program->recordingSpikes());
  EXPECT_EQ(readFile(session.dir / "p.csv"), "step,B,A\r\n0,0,20\r\n1,0,0\r\n");
  session.steps(2);
  session.program->windowClosing();
  EXPECT_EQ(readFile(session.dir / "s.csv"), "step,position,cell\r\n1,2,A\r\n1,2,A\r\n");
  EXPECT_TRUE(session.port.errors.empty());
}

// Started while the net file was missing, the recording takes its columns
// from the net that runs after the restart.
TEST(Recordings, StartedBeforeANetWasLoadedTheyTakeTheNetThatRuns) {
  Session session;
  std::filesystem::remove(session.dir / "netz.txt");
  session.program->paint();
  ASSERT_TRUE(session.program->startupFailed());
  session.program->recordPotentials("p.csv");
  writeFile(session.dir / "netz.txt", kNet);
  session.program->restart();
  ASSERT_TRUE(session.program->started());
  session.steps(1);
  session.program->stopRecordings();
  EXPECT_EQ(readFile(session.dir / "p.csv"), "step,B,A\r\n0,0,20\r\n");
}

TEST(Recordings, AFileThatCannotBeCreatedIsReportedAndNothingRecords) {
  Session session;
  session.program->paint();
  session.program->recordSpikes("protok.txt/s.csv");
  ASSERT_EQ(session.port.errors.size(), 1u);
  EXPECT_EQ(session.port.errors[0].fileName, "protok.txt/s.csv");
  EXPECT_FALSE(session.program->recordingSpikes());
  EXPECT_TRUE(session.program->fileErrorReported());
}

TEST(Seed, OptionBigPTakesTheFixedSeedAtEveryStartUp) {
  Session session({"P", "50"});
  session.program->fixSeed(1234);
  session.program->paint();
  EXPECT_EQ(session.program->clockSeed(), 1234u);
  EXPECT_EQ(session.program->simulation().random.seed(), 1234u);
  session.steps(3);
  session.program->restart();
  EXPECT_EQ(session.program->simulation().random.seed(), 1234u);
  EXPECT_EQ(session.port.seeds, (std::vector<std::uint32_t>{1234, 1234}));
}

TEST(Seed, WithoutBigPTheSeedIsSetOnceAndNoneIsReported) {
  Session session({"p", "50"});
  session.program->fixSeed(99);
  session.program->paint();
  EXPECT_EQ(session.program->simulation().random.seed(), 99u);
  EXPECT_FALSE(session.program->clockSeed());
  EXPECT_TRUE(session.port.seeds.empty());
}

TEST(Seed, OptionBigPReportsTheClocksSeed) {
  Session session({"P", "50"});
  session.program->paint();
  ASSERT_EQ(session.port.seeds.size(), 1u);
  EXPECT_EQ(session.program->clockSeed(), session.port.seeds[0]);
  EXPECT_EQ(session.program->simulation().random.seed(), session.port.seeds[0]);
}

}  // namespace
}  // namespace zellnetz
