#include "outputs/state_dump.h"

#include <string>

#include "net/file_writer.h"
#include "outputs/number_format.h"

namespace zellnetz {

namespace {

// Undoes the offset that loading added to a coordinate; an unset coordinate
// got none. Each coordinate is judged on its own, so a cell whose row is
// unset does not carry its column offset into the file and drift further on
// every dump and reload. The subtraction wraps like the addition did.
std::int32_t withoutOffset(std::int32_t value, std::int32_t offset) {
  if (value == kUnsetInt) return value;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                   static_cast<std::uint32_t>(offset));
}

std::string real2(double value) { return formatFixed(value, 2); }
std::string real4(double value) { return formatFixed(value, 4); }
std::string integer(std::int32_t value) { return formatInteger(value); }

// The lines of one cell block, each with its line end.
void appendCell(std::string& out, const Net& net, std::size_t index, const Options& options) {
  const Cell& cell = net.cells()[index];
  auto line = [&out](std::string_view key, const std::string& value) {
    out.append(key).append(value).append("\r\n");
  };
  out.append("\r\n");
  line("z ", cell.name + " " + integer(withoutOffset(cell.row, options.rowOffset)) + " " +
                 integer(withoutOffset(cell.col, options.colOffset)));
  line("v ", real4(cell.plasticity));
  line("a ", real4(cell.decay));
  line("r ", integer(cell.refractoryPeriod));
  line("s ", real2(cell.threshold));
  line("g ", real4(cell.plasticityRate));
  line("h ", real4(cell.plasticityStep));
  for (const Connection& connection : net.outputs(index)) {
    // A connection whose target was missing gets an empty name: no name we
    // could make up is safe from naming a real cell, and the reload then
    // reports the missing cell again instead of wiring a wrong one.
    std::string target = connection.target == kNoCell
                             ? std::string()
                             : net.cells()[static_cast<std::size_t>(connection.target)].name;
    line("c ", target + " " + real2(connection.weight) + " " + integer(connection.delay));
    line("m ", real2(connection.maxWeight));
    line("l ", real2(connection.learnIncrement));
    line("i ", real4(connection.weightFactor));
    line("x ", integer(connection.window));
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
      .append(integer(timeStep))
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
