// The warnings of a load: names that loading cut to the edition's length.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/edition.h"
#include "net/loader.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

// One warning per cut name, at its line of `netFile`; a name that another
// cell then shares says so.
std::vector<CheckWarning> nameWarnings(std::span<const CutName> cutNames,
                                       const std::string& netFile, const Edition& edition);

// The warnings as standard error shows them: the first `shown` lines, then
// one line that counts the rest.
std::string warningReport(std::span<const CheckWarning> warnings, std::size_t shown);

}  // namespace zellnetz
