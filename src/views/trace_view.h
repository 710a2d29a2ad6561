// The trace views' entry points: a row begins, a cell is traced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "net/net.h"
#include "net/records.h"
#include "views/canvas.h"
#include "views/trace_state.h"

namespace zellnetz {

// The trace views: the table of potentials (no view option), the graph
// (options "g", "G") and the spike list ("k"), written one row per step
// down the window and wrapping to the top. Their texts also go to the log.

// The first row of the table, the graph and the spike list, just below the
// command bar: where the trace starts and where it wraps to.
inline constexpr std::int32_t kTraceTopRow = 20;

// Where a trace entry goes: the selected views on the canvas, the row and
// column state, and the log records. A handle of references: it is passed
// by value, and the entries write the canvas, the trace and the log that it
// names.
struct TracePass {
  const Options& options;
  const Edition& edition;
  Canvas& canvas;
  TraceState& trace;
  LogState& log;
};

// Moves the trace row on at the start of a step and draws the header of
// cell names (and in the table view the step number), logging them. The
// step sequence calls it only without option "k".
[[nodiscard]] FileStatus beginTraceRow(const Net& net, TracePass pass, std::int32_t timeStep);

// The names of the trace window written again into the header band below
// the latest row, after the window moved: the rows and the log stay as they
// are. Only where a header stands: the table or the graph without v, V, m, k.
void redrawTraceHeaderNames(const Net& net, TracePass pass);

// Whether the cell at list position `position` (from 1) is shown in the
// table or graph.
bool inTraceWindow(const Options& options, const Edition& edition, std::int64_t position);

// The list indices first … end - 1 of the cells in the table's or graph's
// window, in a net of `cellCount` cells; empty when the window lies beside
// the list.
struct CellIndexRange {
  std::size_t first = 0;
  std::size_t end = 0;
};
CellIndexRange traceWindowCells(const Options& options, const Edition& edition,
                                std::size_t cellCount);

// Left edge of trace column `column` (from 0) of the table or graph view:
// the column of the cell at list position d + column.
int traceColumnLeft(const Options& options, const Edition& edition, std::int64_t column);

// The trace entries of the cell at list position trace.cellIndex, by the
// cell's state in this step. Each draws what the selected views show of it
// and writes its log record.
[[nodiscard]] FileStatus traceFiredCell(const Cell& cell, TracePass pass, std::int32_t timeStep);
[[nodiscard]] FileStatus traceRefractoryCell(const Cell& cell, TracePass pass);
[[nodiscard]] FileStatus traceRestingCell(const Cell& cell, TracePass pass);

}  // namespace zellnetz
