// The trace views: table of potentials, graph and spike list, one row per step.
#include "views/trace_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/wrapping.h"
#include "views/coordinates.h"
#include "views/log_records.h"
#include "views/right_aligned.h"

namespace zellnetz {

namespace {

// Space kept free below the rows: the table and the spike list wrap when a
// row would come within this many pixels of the window's bottom edge, the
// graph within kGraphBottomMargin.
constexpr int kTableBottomMargin = 131;
constexpr int kGraphBottomMargin = 100;
// The header lines and wiped bands end this far left of the right edge.
constexpr int kRightMargin = 10;
// Rows of a table header band and of a graph header.
constexpr int kTableRowHeight = 20;
constexpr int kGraphRowHeight = 1;
// Text column of the table view's first cell, and of its first name.
constexpr int kTableFirstColumn = 50;
constexpr int kTableFirstName = 53;
constexpr int kFirstNameX = 8;
// Offset of a graph dot from its column's start.
constexpr int kGraphDotOffset = 18;
// Length of a G bar in pixels for a potential equal to the threshold.
constexpr double kBarScale = 9.0;
// The time step right-aligned in this width leads every table row.
constexpr int kTableStepWidth = 6;
constexpr int kSpikeListNameX = 75;
constexpr std::string_view kSpikeListGap = "            ";

// The next row of the table or spike list. A window too low for any row
// (no room below the top row) keeps every row at the top instead of taking a modulus
// of zero or less.
std::int32_t nextTableRow(std::int32_t row, int windowHeight) {
  const std::int64_t room = std::int64_t{windowHeight} - kTableBottomMargin;
  if (room <= 0) return kTraceTopRow;
  const std::int64_t next = (std::int64_t{row} + kTableRowHeight) % room;
  return next < kTraceTopRow ? kTraceTopRow : static_cast<std::int32_t>(next);
}

std::int32_t nextGraphRow(std::int32_t row, int windowHeight) {
  const std::int64_t room = std::int64_t{windowHeight} - kGraphBottomMargin;
  if (room <= 0) return kTraceTopRow;
  const std::int64_t next = (std::int64_t{row} + kGraphRowHeight) % room;
  return next == 0 ? kTraceTopRow : static_cast<std::int32_t>(next);
}

void selectBold(Canvas& canvas, const Edition& edition) {
  if (edition.bold) canvas.setFontBold(true);
}

int rightEdge(const Canvas& canvas) { return canvas.width() - kRightMargin; }

// A white rectangle with black pen afterwards: wipes a band of the trace.
void wipe(Canvas& canvas, int top, int bottom) {
  canvas.setPenColour(clWhite);
  canvas.rectangle(0, top, rightEdge(canvas), bottom);
  canvas.setPenColour(clBlack);
}

void horizontalLine(Canvas& canvas, int y) {
  canvas.moveTo(0, y);
  canvas.lineTo(rightEdge(canvas), y);
}

int windowSize(const Options& options, const Edition& edition) {
  return options.anyGraph() ? edition.graphWindow : edition.tableWindow;
}

// The names of the trace window, logged as the header line when one is due.
// Only the window's cells are visited; the list position ends past the last
// cell as after a walk over all of them.
FileStatus drawHeaderNames(const Net& net, TracePass pass) {
  const auto& [options, edition, canvas, trace, log] = pass;
  const CellIndexRange window = traceWindowCells(options, edition, net.cellCount());
  const std::int32_t firstPosition = trace.cellIndex;
  for (std::size_t index = window.first; index < window.end; ++index) {
    const Cell& cell = net.cell(index);
    selectBold(canvas, edition);
    canvas.textOut(trace.headerCol, trace.traceRow, cell.name);
    trace.headerCol = wrappingAdd(trace.headerCol, edition.columnStep);
    if (auto error = logHeaderName(log, edition, cell.name)) {
      trace.cellIndex = wrappingAdd(firstPosition, static_cast<std::int64_t>(index));
      return error;
    }
  }
  trace.cellIndex = wrappingAdd(firstPosition, static_cast<std::int64_t>(net.cellCount()));
  return logHeaderEnd(log);
}

// The band below the current row: the old header wiped, a black line, the
// names of the trace window beneath it.
FileStatus drawHeader(const Net& net, TracePass pass) {
  const auto& [options, edition, canvas, trace, log] = pass;
  const bool graph = options.anyGraph();
  const int row = trace.traceRow;
  canvas.setPenColour(clWhite);
  if (graph) {
    horizontalLine(canvas, row);
  } else {
    canvas.rectangle(0, row - 2, rightEdge(canvas), row + 22);
  }
  canvas.setPenColour(clBlack);
  horizontalLine(canvas, graph ? row + 1 : row + kTableRowHeight);

  trace.traceRow = wrappingAdd(trace.traceRow, graph ? 2 : kTableRowHeight + 1);
  trace.cellIndex = 1;
  trace.headerCol = kFirstNameX;
  wipe(canvas, trace.traceRow, trace.traceRow + 13);
  if (!graph) {
    trace.traceCol = wrappingAdd(trace.traceCol, kTableFirstColumn);
    trace.headerCol = wrappingAdd(trace.headerCol, kTableFirstName);
  }
  if (auto error = drawHeaderNames(net, pass)) return error;
  trace.traceRow = wrappingAdd(trace.traceRow, graph ? -2 : -kTableRowHeight);
  return std::nullopt;
}

// The step number at the start of a table row.
FileStatus drawStepNumber(const Edition& edition, Canvas& canvas, TraceState& trace, LogState& log,
                          std::int32_t timeStep) {
  const RightAligned step = RightAligned::integer(timeStep, kTableStepWidth);
  if (auto error = logRowStart(log, step.text())) return error;
  selectBold(canvas, edition);
  canvas.textOut(0, trace.traceRow, step.text());
  return std::nullopt;
}

// The G bar from the cell's dot: `units` of potential at 9 pixels per
// threshold. A threshold of 0 or an unset one (-1), or a huge potential, may
// give an infinite or NaN length: NaN draws no bar, and the length is
// clamped to a range far wider than any window before it becomes an int,
// so the visible part of the bar is exactly that of the true length.
void drawBar(Canvas& canvas, const Cell& cell, const TraceState& trace, double units) {
  const double length = kBarScale / cell.threshold * units;
  // Far wider than any window, and within the int range.
  constexpr double kLimit = double{1 << 30};
  const double bounded = std::isnan(length) ? 0.0 : std::clamp(length, -kLimit, kLimit);
  const std::int64_t start = std::int64_t{trace.traceCol} + kGraphDotOffset;
  canvas.moveTo(clampedPosition(start), trace.traceRow);
  canvas.setPenColour(clBlue);
  canvas.lineTo(clampedPosition(start + static_cast<std::int64_t>(bounded)), trace.traceRow);
}

// The dot of a cell that did not fire, after its bar with option "G".
void drawGraphMark(const Cell& cell, TracePass pass, double barUnits) {
  const auto& [options, edition, canvas, trace, log] = pass;
  if (options.graphBars) drawBar(canvas, cell, trace, barUnits);
  canvas.setPixel(clampedPosition(std::int64_t{trace.traceCol} + kGraphDotOffset), trace.traceRow,
                  clBlack);
  trace.traceCol = wrappingAdd(trace.traceCol, edition.columnStep);
}

// A red stroke across the column of a cell that fired.
void drawGraphFiredMark(const Edition& edition, Canvas& canvas, TraceState& trace) {
  trace.traceCol = wrappingAdd(trace.traceCol, 7);
  for (int i = 0; i < edition.graphFiredPixels; ++i) {
    trace.traceCol = wrappingAdd(trace.traceCol, 1);
    canvas.setPixel(trace.traceCol, trace.traceRow, clRed);
  }
}

// A table entry: `text` drawn 5 pixels into the column.
void drawTableText(const Edition& edition, Canvas& canvas, TraceState& trace,
                   std::string_view text) {
  selectBold(canvas, edition);
  canvas.textOut(clampedPosition(std::int64_t{trace.traceCol} + 5), trace.traceRow, text);
  trace.traceCol = wrappingAdd(trace.traceCol, edition.columnStep);
}

FileStatus drawTableFiredMark(TracePass pass) {
  const auto& [options, edition, canvas, trace, log] = pass;
  trace.traceCol = wrappingAdd(trace.traceCol, 5);
  if (auto error = logFiredRecord(log, edition)) return error;
  selectBold(canvas, edition);
  canvas.textOut(trace.traceCol, trace.traceRow, edition.tableFiredText);
  trace.traceCol = wrappingAdd(trace.traceCol, edition.columnStep - 5);
  return std::nullopt;
}

// A new row of the spike list under a fresh column heading.
FileStatus drawSpikeListEntry(const Cell& cell, TracePass pass, std::int32_t timeStep) {
  const auto& [options, edition, canvas, trace, log] = pass;
  trace.traceRow = nextTableRow(trace.traceRow, canvas.height());
  const int row = trace.traceRow;
  wipe(canvas, row - 2, row + 22);
  horizontalLine(canvas, row + kTableRowHeight);
  wipe(canvas, row + kTableRowHeight + 1, row + kTableRowHeight + 14);
  trace.traceRow = row + kTableRowHeight + 1;
  selectBold(canvas, edition);
  canvas.textOut(0, trace.traceRow, edition.spikeListHeading);
  if (auto error = logSpikeHeaderCheck(log, edition)) return error;

  trace.traceRow = row + 1;
  std::string line(RightAligned::integer(timeStep, edition.spikeListStepWidth).text());
  line += kSpikeListGap;
  line += cell.name;
  selectBold(canvas, edition);
  canvas.textOut(kSpikeListNameX, trace.traceRow, line);
  return logSpikeRecord(log, edition, timeStep, cell.name);
}

}  // namespace

bool inTraceWindow(const Options& options, const Edition& edition, std::int64_t position) {
  const std::int64_t first = options.traceStart;
  return first <= position && position < first + windowSize(options, edition);
}

CellIndexRange traceWindowCells(const Options& options, const Edition& edition,
                                std::size_t cellCount) {
  // List positions count from 1.
  const std::int64_t firstPosition = std::max<std::int64_t>(options.traceStart, 1);
  const std::int64_t endPosition =
      std::min<std::int64_t>(std::int64_t{options.traceStart} + windowSize(options, edition),
                             static_cast<std::int64_t>(cellCount) + 1);
  if (firstPosition >= endPosition) return {};
  return {static_cast<std::size_t>(firstPosition - 1), static_cast<std::size_t>(endPosition - 1)};
}

int traceColumnLeft(const Options& options, const Edition& edition, std::int64_t column) {
  const std::int64_t first = options.anyGraph() ? 1 : 1 + kTableFirstColumn;
  return clampedPosition(first + column * edition.columnStep);
}

FileStatus beginTraceRow(const Net& net, TracePass pass, std::int32_t timeStep) {
  const auto& [options, edition, canvas, trace, log] = pass;
  if (options.spikeList) return std::nullopt;
  if (trace.headerRowsLeft == 0) {
    trace.traceRow = options.anyGraph() ? nextGraphRow(trace.traceRow, canvas.height())
                                        : nextTableRow(trace.traceRow, canvas.height());
    trace.headerRowsLeft = options.graphGroup;
  } else if (trace.headerRowsLeft > 0) {
    --trace.headerRowsLeft;
  }
  trace.traceCol = 1;
  if (options.drawsNet() || trace.headerRowsLeft != options.graphGroup) return std::nullopt;

  if (auto error = drawHeader(net, pass)) return error;
  if (options.tableView()) return drawStepNumber(edition, canvas, trace, log, timeStep);
  return std::nullopt;
}

void redrawTraceHeaderNames(const Net& net, TracePass pass) {
  const auto& [options, edition, canvas, trace, log] = pass;
  if (options.drawsNet() || options.spikeList) return;
  if (!options.tableView() && !options.anyGraph()) return;
  const bool graph = options.anyGraph();
  const int namesRow =
      clampedPosition(std::int64_t{trace.traceRow} + (graph ? 2 : kTableRowHeight + 1));
  wipe(canvas, namesRow, namesRow + 13);
  std::int64_t column = graph ? kFirstNameX : kFirstNameX + kTableFirstName;
  const CellIndexRange window = traceWindowCells(options, edition, net.cellCount());
  for (std::size_t index = window.first; index < window.end; ++index) {
    selectBold(canvas, edition);
    canvas.textOut(clampedPosition(column), namesRow, net.cell(index).name);
    column += edition.columnStep;
  }
}

FileStatus traceFiredCell(const Cell& cell, TracePass pass, std::int32_t timeStep) {
  const auto& [options, edition, canvas, trace, log] = pass;
  const bool shown = inTraceWindow(options, edition, trace.cellIndex);
  if (options.anyGraph() && shown) drawGraphFiredMark(edition, canvas, trace);
  if (options.tableView() && shown) {
    if (auto error = drawTableFiredMark(pass)) return error;
  }
  if (options.spikeList) {
    return drawSpikeListEntry(cell, pass, timeStep);
  }
  return std::nullopt;
}

FileStatus traceRefractoryCell(const Cell& cell, TracePass pass) {
  const auto& [options, edition, canvas, trace, log] = pass;
  if (!inTraceWindow(options, edition, trace.cellIndex)) return std::nullopt;
  if (options.anyGraph()) drawGraphMark(cell, pass, cell.potential);
  if (options.tableView()) {
    if (auto error = logRefractoryRecord(log, edition)) return error;
    drawTableText(edition, canvas, trace, edition.tableRefractoryText);
  }
  return std::nullopt;
}

FileStatus traceRestingCell(const Cell& cell, TracePass pass) {
  const auto& [options, edition, canvas, trace, log] = pass;
  if (!inTraceWindow(options, edition, trace.cellIndex)) return std::nullopt;
  if (options.anyGraph()) {
    drawGraphMark(cell, pass, cell.potential + 10.0);
  }
  if (options.tableView()) {
    const RightAligned value = RightAligned::integerPart(cell.potential, edition.tableValueWidth);
    if (log.writing()) {
      const RightAligned logged = RightAligned::integerPart(cell.potential, edition.logValueWidth);
      if (auto error = logTableRecord(log, logged.text())) return error;
    }
    drawTableText(edition, canvas, trace, value.text());
  }
  return std::nullopt;
}

}  // namespace zellnetz
