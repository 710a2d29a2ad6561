// Warnings about an input file that reads without error but not as meant.
#pragma once

#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "net/net.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

// Reads the input file at `path` record by record as the steps do, and
// warns of: records naming no cell of `net`, a record whose step comes
// before the one of the record above it (the input ends there), stop
// markers that the input never reaches, step numbers that are not valid,
// and a file that looks like a net description file. Warnings come in
// line order.
// Whether the file at `path` can be read once more before the steps read
// it: a regular file (not a pipe, a terminal or a device).
bool readableTwice(const std::string& path);

[[nodiscard]] FileResult<std::vector<CheckWarning>> checkInputFile(const std::string& path,
                                                                   const Net& net,
                                                                   const Edition& edition);

}  // namespace zellnetz
