// Text files of the export (types tables, configuration, dynamics) and the
// number format they share.
#pragma once

#include <string>

#include "base/file_error.h"

namespace zellnetz {

// The shortest decimal text that reads back as the same double, always with
// a decimal point or an exponent so that readers take it as a real.
std::string realText(double value);

// Writes `text` to `path`, replacing an earlier file only once complete.
[[nodiscard]] FileStatus writeTextFile(const std::string& path, const std::string& text);

// Creates `path` and its missing parents.
[[nodiscard]] FileStatus makeDirectories(const std::string& path);

}  // namespace zellnetz
