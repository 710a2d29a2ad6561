// The input reader: records per step, stop and end markers, odd layouts.
#include "engine/input_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/sys_io.h"
#include "engine/input_observer.h"
#include "small_nets.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::netOf;
using testing::quietCell;

constexpr double kThreshold = 1.0;

Net stimulusNet() {
  std::vector<Cell> cells;
  for (const char* name : {"A", "B", "C", "ABCDEF", "ABCD", ".x"}) cells.push_back(quietCell(name));
  return netOf(cells);
}

// Runs the input phase for steps 0 … 7 and writes what happened in each step
// where something did: "3:A,B" for the stimulated cells, "+stop" for the
// stop flag and "+end" once the input has ended in that step.
std::string traceOf(const std::string& fileContent, const Edition& edition) {
  testing::TempDir dir;
  const std::string path = (dir / "input.txt").string();
  testing::writeFile(path, fileContent);
  Net net = stimulusNet();
  InputReader reader;
  if (FileStatus status = reader.openInput(path, edition)) return "open failed: " + status->text();
  std::string trace;
  for (std::int32_t t = 0; t < 8; ++t) {
    for (Cell& cell : net.cells()) cell.potential = 0.0;
    bool stopFlag = false;
    if (FileStatus status = reader.readInputRecords(net, t, stopFlag)) {
      return trace + " read failed: " + status->text();
    }
    std::string names;
    for (const Cell& cell : net.cells()) {
      if (cell.potential == kThreshold + 10.0) names += (names.empty() ? "" : ",") + cell.name;
    }
    if (names.empty() && !stopFlag && !reader.inputEnded()) continue;
    if (!trace.empty()) trace += ' ';
    trace += std::to_string(t) + ":" + names;
    if (stopFlag) trace += "+stop";
    if (reader.inputEnded()) {
      trace += "+end";
      break;
    }
  }
  return trace;
}

TEST(InputReader, AppliesRecordsInTheirSteps) {
  struct Case {
    const char* what;
    std::string file;
    std::string trace;
  };
  const Case cases[] = {
      {"one record a line", "A 1\r\nB 2\r\nC 4\r\n", "1:A 2:B 4:C+stop+end"},
      {"several records a line", "A 3 B 3\r\nC 5\r\n", "3:A,B 5:C+stop+end"},
      {"records of several steps on a line", "A 1 B 2 C 2\r\nA 4\r\n", "1:A 2:B,C 4:A+stop+end"},
      {"record for step 0", "A 0\r\n", "0:A+stop+end"},
      {"LF line ends", "A 1\nB 2\n", "1:A 2:B+stop+end"},
      {"CR line ends", "A 1\rB 2\r", "1:A 2:B+stop+end"},
      {"skipped lines", "\r\n A 1\r\nA 1\r\n\r\n   B 2\r\nC 3\r\n", "1:A 3:C+stop+end"},
      {"unknown name", "Q 1 A 1\r\n", "1:A+stop+end"},
      {"stop marker", "A 2\r\n*** 3\r\nB 4\r\n", "2:A 3:+stop 4:B+stop+end"},
      {"out of order", "A 5\r\nB 2\r\n", "5:A 6:+stop+end"},
      {"missing step later", "A 1 B\r\nC 2\r\n", "1:A 2:+stop+end"},
      {"end marker word", "A 1\r\n. 5\r\nB 6\r\n", "1:A+stop+end"},
      {"end marker after a record", "A 4 .x\r\nB 5\r\n", "4:A+stop+end"},
      {"end marker as second character", "A 1 . \r\nB 2\r\n", "1:A+stop+end"},
      {"dotted name at line start", ".x 4\r\nA 5\r\n", "4:.x 5:A+stop+end"},
      {"empty file", "", "0:+stop+end"},
      {"only skipped lines", "\r\n  A 1\r\n", "0:+stop+end"},
      {"Ctrl-Z ends the file",
       "A 1\r\n\x1a"
       "B 2\r\n",
       "1:A+stop+end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(traceOf(c.file, Edition::full()), c.trace) << c.what;
  }
}

TEST(InputReader, RecordsOnTheLastLineAreAllApplied) {
  EXPECT_EQ(traceOf("A 3 B 3", Edition::full()), "3:A,B+stop+end");
  EXPECT_EQ(traceOf("A 3 B 3\r\n", Edition::full()), "3:A,B+stop+end");
  EXPECT_EQ(traceOf("A 2 B 3 C 3", Edition::full()), "2:A 3:B,C+stop+end");
}

TEST(InputReader, StepOnTheNextLineOnlyAtTheStartOfTheFile) {
  EXPECT_EQ(traceOf("A\r\n3\r\nB 4\r\n", Edition::full()), "3:A 4:B+stop+end");
  // At the start even a line beginning with a blank holds the step.
  EXPECT_EQ(traceOf("A\r\n 3\r\n", Edition::full()), "3:A+stop+end");
  // Later the name alone is a record with step -1, which ends the input.
  EXPECT_EQ(traceOf("B 1\r\nA\r\n3\r\n", Edition::full()), "1:B 2:+stop+end");
}

TEST(InputReader, NamesAreCutToTheEditionsLength) {
  EXPECT_EQ(traceOf("ABCDEFGH 2\r\n", Edition::full()), "2:ABCDEF+stop+end");
  EXPECT_EQ(traceOf("ABCDEFGH 2\r\n", Edition::basic()), "2:ABCD+stop+end");
  EXPECT_EQ(traceOf("A 1 ABCDEFGH 2 B 2\r\nC 3\r\n", Edition::basic()),
            "1:A 2:B,ABCD 3:C+stop+end");
}

TEST(InputReader, LongLinesAreReadWhole) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += "Q 1 ";
  line += "B 1 C 2";
  EXPECT_EQ(traceOf(line + "\r\n", Edition::full()), "1:B 2:C+stop+end");
}

// Notes where in memory each step word stands when the reader takes it.
class StepWordPlaces final : public InputObserver {
 public:
  void stepRead(std::uint64_t /*line*/, std::string_view word) override {
    places.push_back(reinterpret_cast<std::uintptr_t>(word.data()));
  }
  std::vector<std::uintptr_t> places;
};

// A line of one record per step is walked where it stands: every step word
// is taken at its own place in the line. A reader that takes each step's
// records off the front of the rest moves the whole rest at every step,
// which makes a long line quadratic in its length.
TEST(InputReader, ALineOfManyStepsIsWalkedWithoutMovingIt) {
  constexpr std::int32_t kRecords = 20000;
  std::string line;
  std::vector<std::size_t> stepOffsets;
  for (std::int32_t step = 1; step <= kRecords; ++step) {
    line += "A ";
    stepOffsets.push_back(line.size());
    line += std::to_string(step) + " ";
  }
  testing::TempDir dir;
  const std::string path = (dir / "input.txt").string();
  testing::writeFile(path, line + "\r\n");
  Net net = stimulusNet();
  StepWordPlaces observer;
  InputReader reader;
  reader.watch(&observer);
  ASSERT_FALSE(reader.openInput(path, Edition::full()));
  bool stopFlag = false;
  for (std::int32_t step = 1; step <= kRecords; ++step) {
    ASSERT_FALSE(reader.inputEnded()) << step;
    ASSERT_FALSE(reader.readInputRecords(net, step, stopFlag));
  }
  // The last record is the end of the line and of the input.
  EXPECT_TRUE(reader.inputEnded());
  ASSERT_EQ(observer.places.size(), stepOffsets.size());
  std::size_t misplaced = 0;
  for (std::size_t i = 0; i < stepOffsets.size(); ++i) {
    if (observer.places[i] - observer.places[0] != stepOffsets[i] - stepOffsets[0]) ++misplaced;
  }
  EXPECT_EQ(misplaced, 0u) << "step words taken after the line was moved";
}

TEST(InputReader, StimulusSetsThePotentialAboveTheThresholdWhileRefractory) {
  testing::TempDir dir;
  const std::string path = (dir / "input.txt").string();
  testing::writeFile(path, "A 0\r\n");
  Cell cell = quietCell("A");
  cell.threshold = 2.5;
  cell.potential = -7.0;
  cell.refractoryCount = 3;
  Net net = netOf({cell});
  InputReader reader;
  ASSERT_FALSE(reader.openInput(path, Edition::full()));
  bool stopFlag = false;
  ASSERT_FALSE(reader.readInputRecords(net, 0, stopFlag));
  EXPECT_EQ(net.cells()[0].potential, 12.5);
  EXPECT_EQ(net.cells()[0].refractoryCount, 3);
}

TEST(InputReader, AfterTheEndEveryStepRaisesTheStopFlagAgain) {
  testing::TempDir dir;
  const std::string path = (dir / "input.txt").string();
  testing::writeFile(path, "A 0\r\n");
  Net net = stimulusNet();
  InputReader reader;
  ASSERT_FALSE(reader.openInput(path, Edition::full()));
  for (std::int32_t t = 0; t < 3; ++t) {
    bool stopFlag = false;
    ASSERT_FALSE(reader.readInputRecords(net, t, stopFlag));
    EXPECT_TRUE(stopFlag) << "step " << t;
    EXPECT_TRUE(reader.inputEnded()) << "step " << t;
  }
  // Opening again starts from the first line.
  reader.close();
  net.cells()[0].potential = 0.0;
  ASSERT_FALSE(reader.openInput(path, Edition::full()));
  EXPECT_FALSE(reader.inputEnded());
  bool stopFlag = false;
  ASSERT_FALSE(reader.readInputRecords(net, 0, stopFlag));
  EXPECT_EQ(net.cells()[0].potential, kThreshold + 10.0);
}

TEST(InputReader, MissingFileIsAFileError) {
  testing::TempDir dir;
  const std::string path = (dir / "fehlt.txt").string();
  InputReader reader;
  FileStatus status = reader.openInput(path, Edition::full());
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->text(), "Datei nicht gefunden");
  EXPECT_EQ(status->fileName, path);
}

// The file delivers its first 6 bytes, then the disk fails: the error
// surfaces in the step that reads the second line.
TEST(InputReader, ReadErrorEndsTheStepWithAFileError) {
  testing::TempDir dir;
  const std::string path = (dir / "input.txt").string();
  testing::writeFile(path, "A 1\r\nB 2\r\nC 3\r\n");
  static int reads;
  reads = 0;
  sys::SysCalls failing = sys::realCalls();
  failing.read = [](int fd, void* buffer, std::size_t) -> ssize_t {
    if (reads++ == 0) return sys::realCalls().read(fd, buffer, 6);
    errno = EIO;
    return -1;
  };
  sys::ScopedSysCalls scope(failing);
  Net net = stimulusNet();
  InputReader reader;
  ASSERT_FALSE(reader.openInput(path, Edition::full()));
  bool stopFlag = false;
  ASSERT_FALSE(reader.readInputRecords(net, 0, stopFlag));
  FileStatus status = reader.readInputRecords(net, 1, stopFlag);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->text(), "E/A-Fehler " + std::to_string(EIO));
  EXPECT_EQ(net.cells()[0].potential, kThreshold + 10.0);  // A was applied before the failure
}

}  // namespace
}  // namespace zellnetz
