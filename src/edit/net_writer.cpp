// The canonical net description: the dump's blocks in file order, exact numbers.
#include "edit/net_writer.h"

#include <string>

#include "net/cell_block_writer.h"

namespace zellnetz {

FileStatus writeNetDescription(const Net& net, const Options& options, const std::string& path) {
  CellBlockStyle style;
  style.firstLine = kNetDescriptionHeader;
  style.lastLine = "**** Ende ****";
  // Loading makes the cell of the last "z" line the list head and puts every
  // connection line's connection at the head of its cell's list, so both are
  // written from their ends.
  style.fileOrder = true;
  style.exactReals = true;
  style.missingTargetName = kMissingTargetName;
  style.rowOffset = options.rowOffset;
  style.colOffset = options.colOffset;
  return writeCellBlocks(net, style, path);
}

}  // namespace zellnetz
