// The records that a step writes into the log, with their headers.
#include "views/log_records.h"

#include <algorithm>

#include "views/right_aligned.h"

namespace zellnetz {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A header is due once this many rows have been written since the last one.
constexpr std::int32_t kRowsPerHeader = 20;

// The count stays at or above the limit until countRow resets it, so the calls that build one
// header line agree that it is due.
bool headerDue(const LogState& log) { return log.logRowCount >= kRowsPerHeader; }

// Ends a due header, or counts one more row under the current one.
FileStatus countRow(LogState& log, std::string_view headerText) {
  // The reset value is 1 because the row about to follow the header is already counted. Counts
  // then run from 1 to 20, and the check before the 21st row finds 20 and writes the next header.
  // A failed write returns before the reset, so the header stays due.
  if (headerDue(log)) {
    if (!headerText.empty()) {
      if (auto error = log.sink->write(headerText)) return error;
    }
    if (auto error = log.sink->write(kLineEnd)) return error;
    log.logRowCount = 1;
    return std::nullopt;
  }
  ++log.logRowCount;
  return std::nullopt;
}

}  // namespace

void requestLogHeader(LogState& log) {
  // Raising the count to the limit makes headerDue() true. Call this before beginLogRow(), or the
  // names of that header line lack their leading blanks.
  log.logRowCount = std::max(log.logRowCount, kRowsPerHeader);
}

FileStatus beginLogRow(LogState& log) {
  if (!log.writing()) return std::nullopt;
  if (auto error = log.sink->write(kLineEnd)) return error;
  if (headerDue(log)) return log.sink->write("       ");
  return std::nullopt;
}

FileStatus logHeaderName(LogState& log, const Edition& edition, std::string_view name) {
  if (!log.writing() || !headerDue(log)) return std::nullopt;
  // A negative width becomes 0 before the cast, which would otherwise turn it into a huge unsigned
  // number.
  const auto width = static_cast<std::size_t>(edition.logNameWidth > 0 ? edition.logNameWidth : 0);
  if (name.size() < width) {
    // Names are right-aligned: with width 8, a name of 2 characters gets 6 blanks. substr() stops
    // at the end of kBlanks, so at most 16 are written. Longer names are not cut.
    constexpr std::string_view kBlanks = "                ";
    if (auto error = log.sink->write(kBlanks.substr(0, width - name.size()))) return error;
  }
  return log.sink->write(name);
}

FileStatus logHeaderEnd(LogState& log) {
  if (!log.writing()) return std::nullopt;
  return countRow(log, {});
}

FileStatus logRowStart(LogState& log, std::string_view stepText) {
  if (!log.writing()) return std::nullopt;
  if (auto error = log.sink->write(stepText)) return error;
  return log.sink->write(" ");
}

FileStatus logTableRecord(LogState& log, std::string_view text) {
  if (!log.writing()) return std::nullopt;
  return log.sink->write(text);
}

FileStatus logFiredRecord(LogState& log, const Edition& edition) {
  return logTableRecord(log, edition.logFiredText);
}

FileStatus logRefractoryRecord(LogState& log, const Edition& edition) {
  return logTableRecord(log, edition.logRefractoryText);
}

FileStatus logSpikeHeaderCheck(LogState& log, const Edition& edition) {
  if (!log.writing()) return std::nullopt;
  return countRow(log, edition.logSpikeHeading);
}

FileStatus logSpikeRecord(LogState& log, const Edition& edition, std::int32_t timeStep,
                          std::string_view name) {
  // Unlike a table row, this record ends its own line. It does not touch the row count;
  // logSpikeHeaderCheck() does that and has to run once before each record.
  if (!log.writing()) return std::nullopt;
  if (auto error = log.sink->write("         ")) return error;
  if (auto error =
          log.sink->write(RightAligned::integer(timeStep, edition.logSpikeStepWidth).text())) {
    return error;
  }
  if (auto error = log.sink->write("    ")) return error;
  if (auto error = log.sink->write(name)) return error;
  return log.sink->write(kLineEnd);
}

}  // namespace zellnetz
