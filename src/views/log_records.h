// The records that a step writes into the log.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/edition.h"
#include "base/file_error.h"
#include "views/trace_state.h"

namespace zellnetz {

// The records that a step writes into the log while log.writing(). Each one
// does nothing when the log is off. A write error of the sink is returned
// and ends the step.

// Ends the previous step's row (the file therefore starts with an empty line)
// and begins a header line of 7 blanks when one is due. The table view's
// rows are ended only here, so the last row has no line end until the next
// step or the closing of the file.
[[nodiscard]] FileStatus beginLogRow(LogState& log);

// One cell name of the header line; written only while a header is due.
[[nodiscard]] FileStatus logHeaderName(LogState& log, const Edition& edition,
                                       std::string_view name);
// Ends a due header line; counts the row in any case.
[[nodiscard]] FileStatus logHeaderEnd(LogState& log);
// The step number as the table shows it, and a blank.
[[nodiscard]] FileStatus logRowStart(LogState& log, std::string_view stepText);
// The table's value of one cell (a number, or the fired or refractory mark
// of the edition).
[[nodiscard]] FileStatus logTableRecord(LogState& log, std::string_view text);
[[nodiscard]] FileStatus logFiredRecord(LogState& log, const Edition& edition);
[[nodiscard]] FileStatus logRefractoryRecord(LogState& log, const Edition& edition);

// The next row begins with a header line again: the names above no longer
// name the columns (the trace window moved).
void requestLogHeader(LogState& log);

// The spike list's heading line, before the 1st, 21st, 41st … record.
[[nodiscard]] FileStatus logSpikeHeaderCheck(LogState& log, const Edition& edition);
// One line of the spike list: the step and the name of the firing cell.
[[nodiscard]] FileStatus logSpikeRecord(LogState& log, const Edition& edition,
                                        std::int32_t timeStep, std::string_view name);

}  // namespace zellnetz
