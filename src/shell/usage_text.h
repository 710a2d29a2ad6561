// What the programs print for --help, -h and --version: the usage text made
// from the option table, the batch commands and the exit statuses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/edition.h"
#include "base/info_request.h"

namespace zellnetz {

enum class FrontEnd { Window, Batch };

struct BatchCommandDescription {
  std::string_view syntax;  // "--step[=N]"
  std::string_view effect;
};
std::span<const BatchCommandDescription> batchCommandTable();

struct ExitStatusDescription {
  int status;
  std::string_view meaning;
};
std::span<const ExitStatusDescription> exitStatusTable(FrontEnd frontEnd);

// The program name as the user called it: the last part of argv[0], or
// `fallback` when there is none.
std::string calledName(const char* argv0, std::string_view fallback);

// The command line in one or two lines, each starting with "usage: ".
std::string usageSynopsis(FrontEnd frontEnd, std::string_view program);
// The whole usage text, ending in a line end.
std::string usageText(FrontEnd frontEnd, std::string_view program, const Edition& edition);

}  // namespace zellnetz
