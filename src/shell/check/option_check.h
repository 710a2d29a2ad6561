// Warnings about option letters that read without error but not as meant.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/edition.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

// Walks the option letters of `parameters` (caption, net file, input file,
// then the letters) as the command line is read, and warns of a value
// option written with its value in the same parameter ("p50": the value is
// ignored and the next parameter is taken instead) and of a value option
// that is the last parameter (its value is then -1). The warnings concern
// the command line: their file is empty, their line 0.
std::vector<CheckWarning> optionWarnings(std::span<const std::string> parameters,
                                         const Edition& edition);

}  // namespace zellnetz
