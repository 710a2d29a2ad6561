// --help, -h and --version as the one parameter of any of the programs, and the version line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/edition.h"

namespace zellnetz {

// A request for information instead of a run: only when it is the one
// parameter.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequest(std::span<const std::string> arguments);

// "full edition" or "basic edition".
std::string editionWords(const Edition& edition);

// "zellnetz 0.1 (full edition)" and a line end.
std::string versionText(std::string_view program, std::string_view version, const Edition& edition);

}  // namespace zellnetz
