// Warnings about a net description file that loads without error but not as meant.
#pragma once

#include <string>
#include <vector>

#include "net/file_error.h"
#include "net/net.h"
#include "shell/check_warning.h"

namespace zellnetz {

// Reads the file at `path` again, line by line as loading does, and warns
// of: key lines with an upper-case first letter (comments to the loader),
// unknown key letters, numbers that are not valid (a decimal comma), cells
// left without threshold, decay or refractory period, connections left
// without weight or delay, a net without cells, and a file that looks like
// an input file. `net` is what loading built from the same file. Warnings
// come in line order, those about the whole file first.
[[nodiscard]] FileResult<std::vector<CheckWarning>> checkNetFile(const std::string& path,
                                                                 const Net& net);

}  // namespace zellnetz
