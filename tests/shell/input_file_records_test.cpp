// An input file's records read as the steps take them, written back canonically, with given stimuli
// put in.
#include "shell/input_file_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/given_stimuli.h"
#include "engine/input_reader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

// The cells have no connections, so in these tests a potential can come only from a stimulus.
// "ABCDEF" is exactly six characters long, for the case where a longer name is cut. In "\xC4RGER"
// the hex escape ends at the R, which is no hex digit; a following letter from A to F would be
// taken into the escape.
Net namedCells() {
  std::vector<Cell> cells;
  for (const char* name : {"A", "B", "C", "ABCDEF", ".x", "\xC4RGER"}) {
    Cell cell;
    cell.name = name;
    cell.threshold = 1.0;
    cells.push_back(cell);
  }
  return Net(cells, std::vector<std::vector<Connection>>(cells.size()));
}

// The cells each step's input phase stimulates, steps 0 to 15, from the
// input file at `path` and the given stimuli: "1:A 3:B,C".
std::string stimulatedSteps(const std::string& path, const std::vector<InputRecord>& given) {
  Net net = namedCells();
  InputReader reader;
  // An error text is returned in place of the trace, so a failed comparison prints the error
  // itself.
  if (FileStatus error = reader.openInput(path, Edition::full())) return error->text();
  GivenStimuli stimuli;
  for (const InputRecord& record : given) stimuli.give(record.name, record.step);
  std::string trace;
  for (std::int32_t step = 0; step < 16; ++step) {
    // Clearing the potentials before each step keeps a cell stimulated in an earlier step from
    // being listed again.
    for (Cell& cell : net.cells()) cell.potential = 0.0;
    bool stopFlag = false;
    // The stop flag is fresh in each step and is not looked at afterwards, so a "***" record does
    // not cut the trace short. The highest step in the cases is 9 and in the given stimuli 12,
    // both below 16.
    if (FileStatus error = reader.readInputRecords(net, step, stopFlag)) return error->text();
    stimuli.applyDue(net, step);
    std::string names;
    for (const Cell& cell : net.cells()) {
      // Names are joined in the net's order, not in that of the records, so "A 3 B 3" and "B 3 A
      // 3" give the same text.
      if (cell.potential == 11.0) names += (names.empty() ? "" : ",") + cell.name;
    }
    if (!names.empty()) trace += std::to_string(step) + ":" + names + " ";
  }
  return trace;
}

struct Case {
  const char* what;
  std::string file;
  std::vector<InputRecord> records;
};

// Both table tests run over these rows. A lone end marker is expected as a record with step -1,
// not as an empty list, and the two bytes C3 84 of a UTF-8 name as the one Latin-1 byte C4.
const Case kCases[] = {
    {"one record a line", "A 1\r\nB 2\r\n*** 5\r\n.\r\n", {{"A", 1}, {"B", 2}, {"***", 5}}},
    {"several a line, LF", "A 3 B 3\nC 5\n", {{"A", 3}, {"B", 3}, {"C", 5}}},
    {"several records on the last line", "A 3 B 3", {{"A", 3}, {"B", 3}}},
    {"the step of the first record on the next line", "A\r\n3\r\nB 4\r\n", {{"A", 3}, {"B", 4}}},
    {"end marker after a record", "A 4 .x\r\nB 6\r\n", {{"A", 4}}},
    {"lines beginning with a blank hold none", "A 1\r\n B 2\r\n\r\nC 3\r\n", {{"A", 1}, {"C", 3}}},
    {"names cut to six", "ABCDEFGH 2\r\n", {{"ABCDEF", 2}}},
    {"out of order: kept where it stands", "A 5\r\nB 2\r\nC 9\r\n", {{"A", 5}, {"B", 2}, {"C", 9}}},
    {"a name that no cell has", "ZZ 1\r\nA 2\r\n", {{"ZZ", 1}, {"A", 2}}},
    {"Latin-1 name", "\xC4RGER 2\r\n", {{"\xC4RGER", 2}}},
    {"UTF-8 name", "\xC3\x84RGER 2\r\n", {{"\xC4RGER", 2}}},
    {"no record at all", "\r\n", {}},
    {"only an end marker", ".\r\n", {{".", -1}}},
};

TEST(InputFileRecords, ReadAsTheStepsTakeThemAndWrittenBackTheSame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const std::string original = (dir / "input.txt").string();
    const std::string canonical = (dir / "canonical.txt").string();
    testing::writeFile(original, c.file);
    auto read = readInputFileRecords(original, Edition::full());
    ASSERT_TRUE(read.ok()) << read.error().text();
    EXPECT_EQ(read->records, c.records);

    // The returned optional holds an error, so an empty one means that the file was written.
    ASSERT_FALSE(writeInputFile(*read, canonical).has_value());
    auto again = readInputFileRecords(canonical, Edition::full());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->records, read->records);
    // Equal records are not enough: both files are also run through the reader step by step and
    // must stimulate the same cells.
    EXPECT_EQ(stimulatedSteps(canonical, {}), stimulatedSteps(original, {}));
  }
}

TEST(InputFileRecords, GivenStimuliPutInReplayTheSameSteps) {
  // Step 0 comes before the cases' records and step 12 after them; 2, 5 and 7 fall between or upon
  // them, as "B 2" does in the first case.
  const std::vector<InputRecord> given{{"C", 0}, {"B", 2}, {"A", 5}, {"C", 7}, {"B", 12}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const std::string original = (dir / "input.txt").string();
    const std::string replay = (dir / "replay.txt").string();
    testing::writeFile(original, c.file);
    auto read = readInputFileRecords(original, Edition::full());
    ASSERT_TRUE(read.ok());
    ASSERT_FALSE(writeInputFile(withStimuli(*read, given), replay).has_value());
    // The left side has the stimuli in the file and gives none; the right side has the untouched
    // file and gives them while the steps run.
    EXPECT_EQ(stimulatedSteps(replay, {}), stimulatedSteps(original, given));
  }
}

TEST(InputFileRecords, StimuliTakenInTwiceAreNotDoubled) {
  const InputRecords input{{{"A", 1}, {"B", 4}}, true};
  const std::vector<InputRecord> given{{"C", 2}, {"A", 1}};
  const InputRecords once = withStimuli(input, given);
  // "C 2" goes between steps 1 and 4, while "A 1" is already there and is not added. Putting the
  // same stimuli in a second time must therefore change nothing.
  EXPECT_EQ(once.records, (std::vector<InputRecord>{{"A", 1}, {"C", 2}, {"B", 4}}));
  EXPECT_EQ(withStimuli(once, given), once);
}

TEST(InputFileRecords, CanonicalTextIsOneRecordALineWithCrLf) {
  const InputRecords input{{{"A", 0}, {"***", 12}, {"\xC4RGER", 3}}, true};
  // The name is written as its Latin-1 byte, not as UTF-8.
  EXPECT_EQ(canonicalInputText(input), "A 0\r\n*** 12\r\n\xC4RGER 3\r\n.\r\n");
  EXPECT_EQ(canonicalInputText(newNetInput()), "*** 1000\r\n.\r\n");
}

TEST(InputFileRecords, AMissingFileIsAnError) {
  testing::TempDir dir;
  auto read = readInputFileRecords((dir / "fehlt.txt").string(), Edition::full());
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().cause, FileErrorCause::NotFound);
}

}  // namespace
}  // namespace zellnetz
