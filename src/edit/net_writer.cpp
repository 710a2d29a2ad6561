// The canonical net description: the dump's blocks in file order, exact numbers.
#include "edit/net_writer.h"

#include <string>

#include "net/file_writer.h"
#include "net/net_format.h"
#include "net/number_format.h"
#include "net/wrapping.h"

namespace zellnetz {

namespace {

// Loading added the offset to every coordinate but an unset one.
std::int32_t withoutOffset(std::int32_t value, std::int32_t offset) {
  if (value == kUnsetInt) return value;
  return wrappingSubtract(value, offset);
}

std::string formatted(double value, DumpFormat format) {
  if (format.decimals < 0) return formatInteger(static_cast<std::int32_t>(value));
  return formatExactReal(value, format.decimals);
}

void appendLine(std::string& out, char key, const std::string& value) {
  out.push_back(key);
  out.append(" ").append(value).append("\r\n");
}

void appendConnection(std::string& out, const Net& net, std::uint32_t index) {
  const Connection connection = net.connection(index);
  std::string line = connection.target == kNoCell
                         ? std::string(kMissingTargetName)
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

// Loading puts every connection line's connection at the head of its cell's
// list, so the list is written from its end.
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
  for (std::uint32_t k = range.end; k-- > range.first;) appendConnection(out, net, k);
}

}  // namespace

FileStatus writeNetDescription(const Net& net, const Options& options, const std::string& path) {
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  std::string chunk = std::string(kNetDescriptionHeader) + "\r\n";
  // Loading makes the cell of the last "z" line the list head.
  for (std::size_t index = net.cellCount(); index-- > 0;) {
    appendCell(chunk, net, index, options);
    if (auto error = writer->write(chunk)) return error;
    chunk.clear();
  }
  chunk.append("\r\n**** Ende ****\r\n");
  if (auto error = writer->write(chunk)) return error;
  return writer->close();
}

}  // namespace zellnetz
