// The state dump "zustand.txt": the net written back in its description format.
#include "outputs/state_dump.h"

#include <string>

#include "net/file_writer.h"
#include "net/net_format.h"
#include "net/number_format.h"
#include "net/wrapping.h"

namespace zellnetz {

namespace {

// Undoes the offset that loading added to a coordinate; an unset coordinate
// got none. Each coordinate is judged on its own, so a cell whose row is
// unset does not carry its column offset into the file and drift further on
// every dump and reload. The subtraction wraps like the addition did.
std::int32_t withoutOffset(std::int32_t value, std::int32_t offset) {
  if (value == kUnsetInt) return value;
  return wrappingSubtract(value, offset);
}

std::string formatted(double value, DumpFormat format) {
  if (format.decimals < 0) return formatInteger(static_cast<std::int32_t>(value));
  return formatFixed(value, format.decimals);
}

void appendLine(std::string& out, char key, const std::string& value) {
  out.push_back(key);
  out.append(" ").append(value).append("\r\n");
}

void appendConnection(std::string& out, const Net& net, const Connection& connection) {
  // A connection whose target was missing gets an empty name: no name we
  // could make up is safe from naming a real cell, and the reload then
  // reports the missing cell again instead of wiring a wrong one.
  std::string line = connection.target == kNoCell
                         ? std::string()
                         : net.cell(static_cast<std::size_t>(connection.target)).name;
  for (const ConnectionFieldRow& field : kConnectionFields) {
    if (!field.dumpedOnOwnLine)
      line.append(" ").append(formatted(field.dumped(connection), field.dumpFormat));
  }
  appendLine(out, 'c', line);
  for (const ConnectionFieldRow& field : kConnectionFields) {
    if (field.dumpedOnOwnLine) {
      appendLine(out, field.key, formatted(field.dumped(connection), field.dumpFormat));
    }
  }
}

// The lines of one cell block, each with its line end.
void appendCell(std::string& out, const Net& net, std::size_t index, const Options& options) {
  const Cell& cell = net.cell(index);
  out.append("\r\n");
  appendLine(out, 'z',
             cell.name + " " + formatInteger(withoutOffset(cell.row, options.rowOffset)) + " " +
                 formatInteger(withoutOffset(cell.col, options.colOffset)));
  for (const CellFieldRow& field : kCellFields) {
    appendLine(out, field.key, formatted(field.dumped(cell), field.dumpFormat));
  }
  const ConnectionRange range = net.outputs(index);
  for (std::uint32_t k = range.first; k < range.end; ++k) {
    appendConnection(out, net, net.connection(k));
  }
}

}  // namespace

FileStatus writeStateDump(const Net& net, std::int32_t timeStep, const Options& options,
                          const Edition& edition, const std::string& path) {
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  // One cell block at a time, so a large net never needs its whole dump in
  // memory; the writer's own buffer gathers the blocks into large writes.
  std::string chunk;
  chunk.append(edition.dumpLinePrefix)
      .append("**** Zustand im Zeittakt ")
      .append(formatInteger(timeStep))
      .append(" ****\r\n");
  for (std::size_t index = 0; index < net.cellCount(); ++index) {
    appendCell(chunk, net, index, options);
    if (auto error = writer->write(chunk)) return error;
    chunk.clear();
  }
  chunk.append("\r\n").append(edition.dumpLinePrefix).append("**** Ende ****\r\n");
  if (auto error = writer->write(chunk)) return error;
  return writer->close();
}

}  // namespace zellnetz
