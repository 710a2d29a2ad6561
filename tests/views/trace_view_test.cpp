// The table and graph trace views.
#include "views/trace_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "views/cell_fixtures.h"
#include "views/golden_image.h"
#include "views/step_display.h"

namespace zellnetz {
namespace {

using testing::displayPass;
using testing::firedCell;
using testing::netOf;
using testing::refractoryCell;
using testing::restingCell;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

const Edition* const kEditions[] = {&Edition::full(), &Edition::basic()};

Canvas blankCanvas(int width = kWidth, int height = kHeight) {
  return Canvas(width, height, testing::testFont());
}

void fill(Canvas& canvas, Colour colour) {
  canvas.setPenColour(colour);
  canvas.setBrushColour(colour);
  canvas.rectangle(0, 0, canvas.width(), canvas.height());
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
}

// A canvas for the expected picture of a band: white, with texts drawn in
// the edition's style.
struct Reference {
  Canvas canvas = blankCanvas();
  const Edition& edition;

  explicit Reference(const Edition& e) : edition(e) {}
  Reference& text(int x, int y, std::string_view s) {
    canvas.setFontBold(edition.bold);
    canvas.textOut(x, y, s);
    return *this;
  }
  Reference& line(int y, int toX) {
    canvas.moveTo(0, y);
    canvas.lineTo(toX, y);
    return *this;
  }
};

// Every pixel of rows y0 … y1 - 1 and columns x0 … x1 - 1 equal.
void expectRegionEqual(const Canvas& actual, const Canvas& expected, int x0, int y0, int x1,
                       int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      ASSERT_EQ(actual.getPixel(x, y), expected.getPixel(x, y)) << "at (" << x << ", " << y << ")";
    }
  }
}

Options graphOptions(bool bars = false) {
  Options options;
  options.graph = !bars;
  options.graphBars = bars;
  return options;
}

TEST(TableView, FirstRowAfterStartWipesBandDrawsLineNamesAndStepNumber) {
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    Net net = netOf({restingCell("A", 1.0), restingCell("B", 1.0)});
    Canvas canvas = blankCanvas();
    fill(canvas, clRed);
    TraceState trace;
    LogState log;
    ASSERT_FALSE(beginTraceRow(net, {Options{}, *edition, canvas, trace, log}, 1));

    EXPECT_EQ(trace.traceRow, 21);
    EXPECT_EQ(trace.traceCol, 51);
    const int step = edition->columnStep;
    EXPECT_EQ(trace.headerCol, 61 + 2 * step);
    Reference expected(*edition);
    expected.line(40, kWidth - 10).text(61, 41, "A").text(61 + step, 41, "B").text(0, 21, "     1");
    // The band reaches from y = 18 to the bottom of the names, x < W - 10.
    expectRegionEqual(canvas, expected.canvas, 0, 18, kWidth - 10, 54);
    EXPECT_EQ(canvas.getPixel(kWidth - 10, 30), clRed);
    EXPECT_EQ(canvas.getPixel(5, 17), clRed);
    EXPECT_EQ(canvas.getPixel(5, 54), clRed);
  }
}

TEST(TableView, EntriesStandInColumnsFrom56) {
  struct Case {
    const Edition* edition;
    const char* value;
    const char* fired;
    const char* refractory;
    const char* negative;
  };
  const Case cases[] = {
      {&Edition::full(), "    3", " f*f*f  ", "  ***", "   -3"},
      {&Edition::basic(), "   3", " f*f*f", " ***", "  -3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->name);
    Net net =
        netOf({restingCell("A", 3.7), firedCell("B"), refractoryCell("C"), restingCell("D", -3.7)});
    Canvas canvas = blankCanvas();
    TraceState trace;
    LogState log;
    ASSERT_FALSE(beginTraceRow(net, {Options{}, *c.edition, canvas, trace, log}, 4));
    ASSERT_FALSE(displayPass(net, {Options{}, *c.edition, canvas, trace, log}, 4));

    const int step = c.edition->columnStep;
    EXPECT_EQ(trace.traceCol, 51 + 4 * step);
    Reference expected(*c.edition);
    expected.text(0, 21, "     4")
        .text(56, 21, c.value)
        .text(56 + step, 21, c.fired)
        .text(56 + 2 * step, 21, c.refractory)
        .text(56 + 3 * step, 21, c.negative);
    expectRegionEqual(canvas, expected.canvas, 0, 21, kWidth, 40);
  }
}

TEST(TraceRows, AdvanceAndWrap) {
  struct Case {
    bool graph;
    int height;
    std::int32_t before;
    std::int32_t after;
  };
  const Case cases[] = {
      {false, 300, 0, 20},   {false, 300, 20, 40}, {false, 300, 148, 168},
      {false, 300, 149, 20},  // 169 mod 169 = 0
      {false, 200, 62, 20},   // 82 mod 69 = 13, below 20
      {false, 151, 0, 20},   {false, 131, 40, 20}, {false, 1, 40, 20},
      {true, 300, 20, 21},   {true, 300, 0, 1},    {true, 300, 198, 199},
      {true, 300, 199, 20},  // 200 mod 200 = 0
      {true, 100, 50, 20},   {true, 1, 50, 20},
  };
  Net net = netOf({restingCell("A", 1.0)});
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.graph << " H=" << c.height << " from " << c.before);
    // With the net view the row moves but no header is drawn.
    Options options = c.graph ? graphOptions() : Options{};
    options.netView = true;
    Canvas canvas = blankCanvas(kWidth, c.height);
    TraceState trace;
    trace.traceRow = c.before;
    LogState log;
    ASSERT_FALSE(beginTraceRow(net, {options, Edition::full(), canvas, trace, log}, 1));
    EXPECT_EQ(trace.traceRow, c.after);
    EXPECT_EQ(trace.traceCol, 1);
  }
}

TEST(TraceRows, SpikeListOwnsTheRowAndBeginDoesNothing) {
  Net net = netOf({restingCell("A", 1.0)});
  Canvas canvas = blankCanvas();
  TraceState trace;
  trace.traceCol = 99;
  LogState log;
  Options options;
  options.spikeList = true;
  ASSERT_FALSE(beginTraceRow(net, {options, Edition::full(), canvas, trace, log}, 1));
  EXPECT_EQ(trace.traceRow, 0);
  EXPECT_EQ(trace.traceCol, 99);
}

TEST(TraceWindow, ShowsTheCellsFromPositionD) {
  struct Case {
    const Edition* edition;
    bool graph;
    std::int32_t first;
    int cells;
    int shown;
  };
  const Case cases[] = {
      {&Edition::full(), false, 30, 40, 11},       {&Edition::full(), false, 1, 40, 24},
      {&Edition::full(), true, 1, 50, 24},         {&Edition::basic(), false, 1, 50, 37},
      {&Edition::basic(), true, 1, 50, 40},        {&Edition::basic(), true, 45, 50, 6},
      {&Edition::full(), false, 0, 5, 5},          {&Edition::full(), false, -100, 5, 0},
      {&Edition::full(), false, 2147483647, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.edition->name << " graph " << c.graph << " d " << c.first
                                      << " cells " << c.cells);
    std::vector<Cell> cells(static_cast<std::size_t>(c.cells), restingCell("X", 1.0));
    Net net = netOf(cells);
    Options options = c.graph ? graphOptions() : Options{};
    options.traceStart = c.first;
    Canvas canvas = blankCanvas(2000, kHeight);
    TraceState trace;
    trace.traceRow = 20;
    LogState log;
    ASSERT_FALSE(beginTraceRow(net, {options, *c.edition, canvas, trace, log}, 1));
    const int firstName = c.graph ? 8 : 61;
    EXPECT_EQ(trace.headerCol, firstName + c.shown * c.edition->columnStep);
    ASSERT_FALSE(displayPass(net, {options, *c.edition, canvas, trace, log}, 1));
    const int firstEntry = c.graph ? 1 : 51;
    EXPECT_EQ(trace.traceCol, firstEntry + c.shown * c.edition->columnStep);
    // The list position ends past the last cell, as after every cell.
    EXPECT_EQ(trace.cellIndex, c.cells + 1);
  }
}

TEST(GraphView, DotsAndFiredStrokeInColumns) {
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    Net net =
        netOf({restingCell("A", 1.0), firedCell("B"), refractoryCell("C"), restingCell("D", 1.0)});
    Canvas canvas = blankCanvas();
    TraceState trace;
    trace.traceRow = 20;
    LogState log;
    ASSERT_FALSE(beginTraceRow(net, {graphOptions(), *edition, canvas, trace, log}, 1));
    ASSERT_FALSE(displayPass(net, {graphOptions(), *edition, canvas, trace, log}, 1));
    ASSERT_EQ(trace.traceRow, 21);

    const int step = edition->columnStep;
    std::vector<Colour> expected(kWidth, clWhite);
    expected[19] = clBlack;
    const int strokeStart = 1 + step + 8;  // 8 past the second column's start
    for (int x = strokeStart; x < strokeStart + edition->graphFiredPixels; ++x) {
      expected[x] = clRed;
    }
    expected[19 + 2 * step] = clBlack;
    expected[19 + 3 * step] = clBlack;
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(canvas.getPixel(x, 21), expected[x]) << x;

    // The header below the row: a black line, then the names.
    EXPECT_EQ(canvas.getPixel(0, 22), clBlack);
    EXPECT_EQ(canvas.getPixel(kWidth - 11, 22), clBlack);
    EXPECT_EQ(canvas.getPixel(kWidth - 10, 22), clWhite);
    Reference names(*edition);
    names.line(22, kWidth - 10).text(8, 23, "A").text(8 + step, 23, "B");
    names.text(8 + 2 * step, 23, "C").text(8 + 3 * step, 23, "D");
    expectRegionEqual(canvas, names.canvas, 0, 22, kWidth, 37);
  }
}

TEST(GraphView, PotentialBarsStayDefinedForAnyThreshold) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Cell cell;
    int barEnd;  // x after the last blue pixel, or 19 for no bar; may be negative
  };
  const Case cases[] = {
      {restingCell("A", 0.0), 28},              // 9 / 10 × (0 + 10) = 9
      {restingCell("A", -10.0), 19},            // no length
      {restingCell("A", 10.0), 37},             // 18
      {refractoryCell("A", 5.0), 23},           // 9 / 10 × 5 = 4.5 → 4
      {restingCell("A", 0.0, -1.0), -71},       // unset threshold: 90 to the left
      {restingCell("A", 1e300), kWidth},        // far past the edge
      {restingCell("A", inf), kWidth},          //
      {restingCell("A", -inf), -1},             // leftwards out of the window
      {restingCell("A", nan), 19},              //
      {restingCell("A", 1.0, 0.0), kWidth},     // 9 / 0 × 11 = inf
      {restingCell("A", -10.0, 0.0), 19},       // inf × 0 = NaN
      {restingCell("A", 5.0, inf), 19},         // 0 × 15
      {restingCell("A", 5.0, 1e-300), kWidth},  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "threshold " << c.cell.threshold << " potential " << c.cell.potential);
    Net net = netOf({c.cell});
    Canvas canvas = blankCanvas();
    TraceState trace;
    trace.traceRow = 20;
    LogState log;
    ASSERT_FALSE(beginTraceRow(net, {graphOptions(true), Edition::full(), canvas, trace, log}, 1));
    ASSERT_FALSE(displayPass(net, {graphOptions(true), Edition::full(), canvas, trace, log}, 1));
    for (int x = 0; x < kWidth; ++x) {
      Colour expected = clWhite;
      if (x == 19) {
        expected = clBlack;
      } else if (c.barEnd > 19 ? (x > 19 && x < c.barEnd) : (x < 19 && x > c.barEnd)) {
        expected = clBlue;
      }
      ASSERT_EQ(canvas.getPixel(x, 21), expected) << "x = " << x;
    }
  }
}

TEST(GraphView, GroupOfThreeStepsSharesOneRow) {
  Net net = netOf({restingCell("A", 1.0)});
  Options options = graphOptions();
  options.graphGroup = 2;
  Canvas canvas = blankCanvas();
  TraceState trace;
  trace.traceRow = 20;
  LogState log;
  const std::int32_t rows[] = {21, 21, 21, 22, 22, 22, 23};
  const bool headers[] = {true, false, false, true, false, false, true};
  for (int step = 0; step < 7; ++step) {
    SCOPED_TRACE(step + 1);
    // A mark in the names band of the last header: only a new header wipes it.
    const int mark = trace.traceRow + 3;
    canvas.setPixel(300, mark, clRed);
    ASSERT_FALSE(beginTraceRow(net, {options, Edition::full(), canvas, trace, log}, step + 1));
    ASSERT_FALSE(displayPass(net, {options, Edition::full(), canvas, trace, log}, step + 1));
    EXPECT_EQ(trace.traceRow, rows[step]);
    EXPECT_EQ(canvas.getPixel(19, rows[step]), clBlack);
    EXPECT_EQ(canvas.getPixel(300, mark) == clWhite, headers[step]);
  }
}

TEST(SpikeList, EachFiringTakesANewRowUnderAFreshHeading) {
  struct Case {
    const Edition* edition;
    const char* firstEntry;
  };
  const Case cases[] = {
      {&Edition::full(), "    7            A"},
      {&Edition::basic(), "     7            A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->name);
    // B lies outside the trace window and is listed all the same.
    Net net = netOf({firedCell("A"), restingCell("R", 1.0), firedCell("C")});
    Options options;
    options.spikeList = true;
    options.traceStart = 3;
    Canvas canvas = blankCanvas();
    fill(canvas, clRed);
    TraceState trace;
    LogState log;
    ASSERT_FALSE(displayPass(net, {options, *c.edition, canvas, trace, log}, 7));
    EXPECT_EQ(trace.traceRow, 42);

    Reference expected(*c.edition);
    std::string second(c.firstEntry);
    second.back() = 'C';
    expected.text(75, 21, c.firstEntry).text(75, 42, second).line(61, kWidth - 10);
    expected.text(0, 62, c.edition->spikeListHeading);
    // The first entry's band starts at y = 18; the second's heading ends at 74.
    expectRegionEqual(canvas, expected.canvas, 0, 18, kWidth - 10, 75);
    EXPECT_EQ(canvas.getPixel(kWidth - 15, 75), clRed);
    EXPECT_EQ(canvas.getPixel(kWidth - 10, 40), clRed);
  }
}

TEST(TraceRows, WindowTooLowForRowsKeepsRow20) {
  Net net = netOf({firedCell("A"), restingCell("B", 2.0)});
  Options spikes;
  spikes.spikeList = true;
  struct Case {
    Options options;
    int height;
    std::int32_t row;  // of every step
  };
  const Case cases[] = {
      {Options{}, 1, 21},        {Options{}, 100, 21},
      {Options{}, 131, 21},      {spikes, 1, 21},
      {spikes, 131, 21},         {graphOptions(), 1, 20},
      {graphOptions(), 100, 20}, {graphOptions(true), 100, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "H=" << c.height << " graph " << c.options.anyGraph()
                                      << " spikes " << c.options.spikeList);
    Canvas canvas = blankCanvas(kWidth, c.height);
    TraceState trace;
    LogState log;
    for (int step = 1; step <= 3; ++step) {
      if (!c.options.spikeList) {
        ASSERT_FALSE(beginTraceRow(net, {c.options, Edition::full(), canvas, trace, log}, step));
      }
      ASSERT_FALSE(displayPass(net, {c.options, Edition::full(), canvas, trace, log}, step));
      EXPECT_EQ(trace.traceRow, c.row);
    }
  }
}

TEST(TableView, HugePotentialsAreWrittenInFull) {
  const double inf = std::numeric_limits<double>::infinity();
  Net net = netOf({restingCell("A", 123456.7), restingCell("B", 1e300), restingCell("C", inf),
                   restingCell("D", -inf), restingCell("E", std::nan(""))});
  Canvas canvas = blankCanvas();
  TraceState trace;
  StringSink sink;
  LogState log{.logOn = true, .logRowCount = 1, .sink = &sink};
  ASSERT_FALSE(beginTraceRow(net, {Options{}, Edition::full(), canvas, trace, log}, 2));
  ASSERT_FALSE(displayPass(net, {Options{}, Edition::full(), canvas, trace, log}, 2));
  const std::string& text = sink.text();
  EXPECT_EQ(text.substr(0, 13), "     2 123456");
  EXPECT_EQ(text.substr(13, 5), "10000");
  EXPECT_NE(text.find("  inf -inf"), std::string::npos);
  EXPECT_NE(text.find("nan"), std::string::npos);
  EXPECT_EQ(trace.traceCol, 51 + 5 * 35);
}

// A small net run for a few steps with the states set by hand: each string
// gives the cells' states in one step, f fired, r refractory, else resting
// with the potential digit.
struct Script {
  std::vector<Cell> cells;
  std::vector<std::string> steps;
};

Script exampleScript() {
  return {{restingCell("Aa", 0.0), restingCell("Bb", 0.0), restingCell("Cc", 0.0),
           restingCell("Dd", 0.0), restingCell("Ee", 0.0)},
          {"13579", "f2468", "r3f57", "r4r66", "5frf5", "6r5r4", "f9r3f", "r0520"}};
}

void applyStates(Net& net, const std::string& states) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    Cell& cell = net.cells()[i];
    const char s = states[i];
    cell.refractoryCount = s == 'f' ? 3 : s == 'r' ? 2 : 0;
    if (s >= '0' && s <= '9') cell.potential = (s - '0') * 1.3 - 1.0;
  }
}

// Runs the script `rounds` times over.
Canvas runScript(const Options& options, const Edition& edition, int rounds) {
  Script script = exampleScript();
  Net net = netOf(script.cells);
  Canvas canvas = blankCanvas(360, 260);
  TraceState trace;
  trace.traceRow = options.anyGraph() ? 20 : 0;
  LogState log;
  const std::size_t steps = script.steps.size() * static_cast<std::size_t>(rounds);
  for (std::size_t step = 0; step < steps; ++step) {
    applyStates(net, script.steps[step % script.steps.size()]);
    const auto timeStep = static_cast<std::int32_t>(step);
    if (!options.spikeList) {
      EXPECT_FALSE(beginTraceRow(net, {options, edition, canvas, trace, log}, timeStep));
    }
    EXPECT_FALSE(displayPass(net, {options, edition, canvas, trace, log}, timeStep));
  }
  return canvas;
}

TEST(TraceGolden, ViewsAfterEightSteps) {
  Options spikes;
  spikes.spikeList = true;
  struct Case {
    const char* name;
    Options options;
    int rounds;
  };
  // The graph gains one pixel row per step: a longer run shows its pattern.
  // The pictures were checked by hand at three times the size, against the
  // script above:
  // - table_full/basic.png: the band wrapped to the top, rows 6 and 7 above
  //   rows 3 to 5, each band closed by a line and the names Aa … Ee; values
  //   truncated toward zero (step 6: f*f*, 10, ***, 2, f*f*; step 7: ***, -1,
  //   5, 1, -1); the basic edition in its thin font, "f*f*" cut to four
  //   characters where the column is narrow.
  // - graph_full/basic.png (bars): 48 pixel rows; red marks where the script
  //   fires (Aa twice per round, Bb, Cc, Dd and Ee once), blue bars growing
  //   with the potential, Ee's falling saw tooth, the names below the line.
  // - spikes_full/basic.png: 1 Aa, 2 Cc, 4 Bb, 4 Dd, 6 Aa, 6 Ee above the
  //   line and the header "Zeittakt  feuernde Zelle".
  const Case cases[] = {
      {"table", Options{}, 1}, {"graph", graphOptions(true), 6}, {"spikes", spikes, 1}};
  for (const auto& c : cases) {
    for (const Edition* edition : kEditions) {
      const std::string name = std::string(c.name) + "_" + std::string(edition->name);
      SCOPED_TRACE(name);
      const Canvas canvas = runScript(c.options, *edition, c.rounds);
      EXPECT_EQ(testing::compareWithGolden(canvas, name), "");
    }
  }
}

}  // namespace
}  // namespace zellnetz
