// The log's records and headers, and the sink's failures.
#include "views/log_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/test_support.h"
#include "views/canvas.h"
#include "views/cell_fixtures.h"
#include "views/right_aligned.h"
#include "views/step_display.h"
#include "views/trace_view.h"

namespace zellnetz {
namespace {

using testing::displayPass;
using testing::firedCell;
using testing::netOf;
using testing::refractoryCell;
using testing::restingCell;

// A sink that fails from its n-th write on.
class FailingSink final : public TextSink {
 public:
  explicit FailingSink(int okWrites) : okWrites_(okWrites) {}
  FileStatus write(std::string_view bytes) override {
    // The old count is tested before the decrement, so okWrites 2 stores two writes and refuses
    // the third. The count keeps falling below zero, so later writes fail too, and a refused write
    // adds nothing to text_.
    if (okWrites_-- <= 0) return FileError{FileErrorCause::DiskFull, 28, "logfile.txt"};
    text_.append(bytes);
    return std::nullopt;
  }
  const std::string& text() const { return text_; }

 private:
  int okWrites_;
  std::string text_;
};

// The log as the log-open command leaves it: on, a header due.
LogState openLog(TextSink& sink) {
  LogState log;
  log.logOn = true;
  // 20 stands for a full block of rows, which makes the next record write its header first.
  log.logRowCount = 20;
  // The log holds only the address, so the sink must outlive it; the tests therefore declare the
  // sink first.
  log.sink = &sink;
  return log;
}

// One step of the table view as the step sequence runs it.
FileStatus tableStep(Net& net, const Edition& edition, Canvas& canvas, TraceState& trace,
                     LogState& log, std::int32_t timeStep) {
  const Options options;
  // The order matters: the line break and a due header must reach the sink before the row's cells.
  // The first error skips the remaining stages, and an empty status means success.
  if (auto error = beginLogRow(log)) return error;
  if (auto error = beginTraceRow(net, {options, edition, canvas, trace, log}, timeStep)) {
    return error;
  }
  return displayPass(net, {options, edition, canvas, trace, log}, timeStep);
}

struct TableLayoutCase {
  const Edition* edition;
  const char* longName;  // one character over the header column
  const char* expected;
};

TEST(LogRecords, OneTableStepGivesEmptyLineHeaderAndOpenRow) {
  const TableLayoutCase cases[] = {
      {&Edition::full(), "CCCCCC",
       "\r\n"
       "           A   BBCCCCCC    D    E\r\n"
       "     7     3  fff  ***   -3123456"},
      {&Edition::basic(), "CCCCC",
       "\r\n"
       "          A  BBCCCCC   D   E\r\n"
       "     7    3 fff ***  -3123456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->name);
    // Both the widths and the rounding are covered: 3.7 and -3.7 lose their fraction toward zero,
    // giving 3 and -3. 123456 is wider than its column (5 in the full edition, 4 in the basic
    // one), so it follows -3 without a gap instead of being cut.
    Net net = netOf({restingCell("A", 3.7), firedCell("BB"), refractoryCell(c.longName),
                     restingCell("D", -3.7), restingCell("E", 123456.7)});
    Canvas canvas(500, 300, testing::testFont());
    TraceState trace;
    StringSink sink;
    LogState log = openLog(sink);
    ASSERT_FALSE(tableStep(net, *c.edition, canvas, trace, log, 7));
    EXPECT_EQ(sink.text(), c.expected);
    // The header restarted the count from 20, and the row just written is the first of the new
    // block.
    EXPECT_EQ(log.logRowCount, 1);
  }
}

TEST(LogRecords, HeaderPrecedesFirstAndTwentyFirstRow) {
  Net net = netOf({restingCell("A", 1.0)});
  Canvas canvas(300, 200, testing::testFont());
  TraceState trace;
  StringSink sink;
  LogState log = openLog(sink);
  for (int step = 1; step <= 21; ++step) {
    ASSERT_FALSE(tableStep(net, Edition::full(), canvas, trace, log, step));
  }
  const std::string header = "           A\r\n";  // 7 blanks, "A" right-aligned in 5
  std::string expected = "\r\n" + header;
  // A row's line break is written by the step after it, so row 21 stays open. The second header
  // falls between the break that ends row 20 and the number of row 21.
  for (int step = 1; step <= 21; ++step) {
    if (step == 21) expected += header;
    expected += std::string(RightAligned::integer(step, 6).text()) + "     1";
    if (step < 21) expected += "\r\n";
  }
  EXPECT_EQ(sink.text(), expected);
}

TEST(LogRecords, NothingIsWrittenWhileTheLogIsOff) {
  Net net = netOf({restingCell("A", 1.0), firedCell("B")});
  Canvas canvas(300, 200, testing::testFont());
  TraceState trace;
  StringSink sink;
  LogState log = openLog(sink);
  // The sink stays attached, so the empty text below results from the flag alone.
  log.logOn = false;
  ASSERT_FALSE(tableStep(net, Edition::full(), canvas, trace, log, 1));
  Options spikeList;
  spikeList.spikeList = true;
  ASSERT_FALSE(displayPass(net, {spikeList, Edition::full(), canvas, trace, log}, 1));
  EXPECT_EQ(sink.text(), "");
  // The count is untouched, so a header is still due once the log is switched on.
  EXPECT_EQ(log.logRowCount, 20);
}

TEST(LogRecords, SpikeListHasHeadingBeforeFirstAndTwentyFirstRecord) {
  struct Case {
    const Edition* edition;
    std::string heading;
    std::string record;  // of cell "Z" in step 7
  };
  const Case cases[] = {
      {&Edition::full(), "       Zeittakt   feuernde Zelle\r\n", "             7    Z\r\n"},
      {&Edition::basic(), "       Zeittakt    feuernde Zelle\r\n", "              7    Z\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->name);
    // Each fired cell gives one record, so a single pass crosses the limit of 20 and needs a
    // second heading. The resting cell "R" must leave no record.
    std::vector<Cell> cells(21, firedCell("Z"));
    cells.push_back(restingCell("R", 1.0));
    Net net = netOf(std::move(cells));
    Canvas canvas(300, 200, testing::testFont());
    TraceState trace;
    StringSink sink;
    LogState log = openLog(sink);
    Options options;
    options.spikeList = true;
    ASSERT_FALSE(displayPass(net, {options, *c.edition, canvas, trace, log}, 7));
    std::string expected = c.heading;
    for (int i = 0; i < 20; ++i) expected += c.record;
    expected += c.heading + c.record;
    EXPECT_EQ(sink.text(), expected);
    EXPECT_EQ(log.logRowCount, 1);
  }
}

TEST(LogRecords, SinkErrorEndsTheStep) {
  Net net = netOf({restingCell("A", 1.0), restingCell("B", 2.0)});
  Canvas canvas(300, 200, testing::testFont());
  // The step writes 11 pieces; a failure of any one of them ends it.
  for (int okWrites = 0; okWrites <= 11; ++okWrites) {
    SCOPED_TRACE(okWrites);
    // Each round needs a fresh log with a header due, otherwise the number of pieces would change.
    TraceState trace;
    FailingSink sink(okWrites);
    LogState log = openLog(sink);
    const FileStatus status = tableStep(net, Edition::full(), canvas, trace, log, 1);
    // With 11 writes allowed the step succeeds, while 10 still fail, which pins the count at
    // exactly 11.
    if (okWrites == 11) {
      EXPECT_FALSE(status);
      continue;
    }
    ASSERT_TRUE(status);
    EXPECT_EQ(status->cause, FileErrorCause::DiskFull);
  }
  TraceState trace;
  // With no write allowed, the spike list already fails at its first piece.
  FailingSink sink(0);
  LogState log = openLog(sink);
  Options options;
  options.spikeList = true;
  Net fired = netOf({firedCell("A")});
  EXPECT_TRUE(displayPass(fired, {options, Edition::full(), canvas, trace, log}, 1));
}

TEST(RightAligned, PadsOnTheLeftAndNeverCuts) {
  struct Case {
    double value;
    int width;
    const char* text;
  };
  // The values include -0.5, which must lose its sign along with its fraction, and numbers beyond
  // 32 and 64 bits, which must keep all their digits even at width 0.
  const Case cases[] = {
      {3.7, 5, "    3"},
      {-3.7, 5, "   -3"},
      {-0.5, 5, "    0"},
      {123456.7, 5, "123456"},
      {-2147483649.0, 4, "-2147483649"},
      {1e20, 0, "100000000000000000000"},
      {std::numeric_limits<double>::infinity(), 5, "  inf"},
      {-std::numeric_limits<double>::infinity(), 5, " -inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RightAligned::integerPart(c.value, c.width).text(), c.text) << c.value;
  }
  EXPECT_EQ(RightAligned::integer(-12, 6).text(), "   -12");
  EXPECT_EQ(RightAligned::integer(-2147483648LL, 6).text(), "-2147483648");
  const std::string huge(RightAligned::integerPart(1e300, 5).text());
  // 1e300 has 301 digits before the point. Only the leading ones are compared, because the nearest
  // double is not exactly that power of ten.
  EXPECT_EQ(huge.size(), 301u);
  EXPECT_EQ(huge.substr(0, 5), "10000");
  // Searching for "nan" leaves padding and a possible sign open.
  EXPECT_NE(RightAligned::integerPart(std::nan(""), 5).text().find("nan"), std::string::npos);
}

}  // namespace
}  // namespace zellnetz
