// Writing a net as the description format's cell blocks, for the state dump and saved nets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_error.h"
#include "net/net.h"

namespace zellnetz {

// The choices in which the state dump and a saved net description differ.
struct CellBlockStyle {
  // The first line of the file and the line that ends it, without line
  // ends; a blank line stands before the last line.
  std::string firstLine;
  std::string lastLine;
  // Cells and each cell's connections in file order (the reverse of list
  // order, which loading turns round again), else in list order.
  bool fileOrder = false;
  // Reals with as many decimals as they need to load back exactly, else with
  // the fixed decimals of their field's dump format.
  bool exactReals = false;
  // The target name written for a connection whose target is missing.
  std::string_view missingTargetName;
  // The offsets of options "x" and "y", which loading added to every set
  // coordinate and which the file does not carry.
  std::int32_t rowOffset = 0;
  std::int32_t colOffset = 0;
};

// Writes `net` to `path` (replacing an earlier file only when complete):
// the first line, then per cell a blank line, a "z" line (name, row,
// column), a line per cell field, and per connection a "c" line (target and
// the fields that belong on it) followed by a line per other connection
// field; then a blank line and the last line. Every line ends in CR LF.
[[nodiscard]] FileStatus writeCellBlocks(const Net& net, const CellBlockStyle& style,
                                         const std::string& path);

}  // namespace zellnetz
