// The warnings of a net as the editor holds it, and of a start on it.
#pragma once

#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "net/net.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

// What a net from the editor warns of as it stands: a net without cells,
// cells and connections that leave a needed value unset, in file order. The
// editor writes every value it has, so the warnings of a file's lines
// (numbers, keys, cut names) do not apply; these carry no line.
[[nodiscard]] std::vector<CheckWarning> editedNetWarnings(const Net& net, const std::string& file);

// The edited net's warnings, then the input file's against that net (when
// the input file can be read twice): what a start on it warns of.
[[nodiscard]] FileResult<std::vector<CheckWarning>> editedStartWarnings(const Net& net,
                                                                        const Options& options,
                                                                        const Edition& edition);

}  // namespace zellnetz
