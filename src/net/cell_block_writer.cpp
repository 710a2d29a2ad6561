// The cell blocks of a net in the description format, one block at a time.
#include "net/cell_block_writer.h"

#include <string>

#include "base/file_writer.h"
#include "base/text_encoding.h"
#include "base/wrapping.h"
#include "net/net_format.h"
#include "net/number_format.h"

namespace zellnetz {

namespace {

// Undoes the offset that loading added to a coordinate; an unset coordinate
// got none. Each coordinate is judged on its own, so a cell whose row is
// unset does not carry its column offset into the file and drift further on
// every write and reload. The subtraction wraps like the addition did.
std::int32_t withoutOffset(std::int32_t value, std::int32_t offset) {
  if (value == kUnsetInt) return value;
  return wrappingSubtract(value, offset);
}

class BlockWriter {
 public:
  BlockWriter(const Net& net, const CellBlockStyle& style) : net_(net), style_(style) {}

  // The lines of one cell block, each with its line end.
  void appendCell(std::string& out, std::size_t index) const {
    const Cell& cell = net_.cell(index);
    out.append("\r\n");
    appendLine(out, 'z',
               cell.name + " " + formatInteger(withoutOffset(cell.row, style_.rowOffset)) + " " +
                   formatInteger(withoutOffset(cell.col, style_.colOffset)));
    for (const CellFieldRow& field : kCellFields) {
      appendLine(out, field.key, formatted(field.dumped(cell), field.dumpFormat));
    }
    const ConnectionRange range = net_.outputs(index);
    if (style_.fileOrder) {
      for (std::uint32_t k = range.end; k-- > range.first;) appendConnection(out, k);
    } else {
      for (std::uint32_t k = range.first; k < range.end; ++k) appendConnection(out, k);
    }
  }

 private:
  std::string formatted(double value, DumpFormat format) const {
    if (format.decimals < 0) return formatInteger(static_cast<std::int32_t>(value));
    return style_.exactReals ? formatExactReal(value, format.decimals)
                             : formatFixed(value, format.decimals);
  }

  // A name whose bytes read as UTF-8 goes out as UTF-8, so that the file
  // loads back to the same name (the numbers are ASCII either way).
  static void appendLine(std::string& out, char key, const std::string& value) {
    out.push_back(key);
    out.append(" ");
    if (hasNonAscii(value)) {
      out.append(fileTextOfStored(value));
    } else {
      out.append(value);
    }
    out.append("\r\n");
  }

  void appendConnection(std::string& out, std::uint32_t index) const {
    const Connection connection = net_.connection(index);
    std::string line = connection.target == kNoCell
                           ? std::string(style_.missingTargetName)
                           : net_.cell(static_cast<std::size_t>(connection.target)).name;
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

  const Net& net_;
  const CellBlockStyle& style_;
};

}  // namespace

FileStatus writeCellBlocks(const Net& net, const CellBlockStyle& style, const std::string& path) {
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  const BlockWriter blocks(net, style);
  // One cell block at a time, so a large net never needs its whole text in
  // memory; the writer's own buffer gathers the blocks into large writes.
  std::string chunk = style.firstLine + "\r\n";
  const std::size_t count = net.cellCount();
  for (std::size_t n = 0; n < count; ++n) {
    blocks.appendCell(chunk, style.fileOrder ? count - 1 - n : n);
    if (auto error = writer->write(chunk)) return error;
    chunk.clear();
  }
  chunk.append("\r\n").append(style.lastLine).append("\r\n");
  if (auto error = writer->write(chunk)) return error;
  return writer->close();
}

}  // namespace zellnetz
