// Reading the program's parameters and option letters into Options.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/edition.h"
#include "base/options.h"

namespace zellnetz {

struct CommandLine {
  Options options;
  // Option "P" was given: the caller seeds the random generator from the
  // clock after reading the command line.
  bool seedFromClock = false;
};

// Reads the program's parameters: parameters[0] is the caption, [1] the net
// description file, [2] the input file, the rest option letters. Each
// parameter is used whole. Every call starts from the defaults, so reading
// the same parameters again gives the same values. The caller also turns the
// log switch off at every call; the reader leaves it alone because it owns
// no program state besides the options.
// "--threads=N" among the options (from the fourth parameter on): the
// engine's threads, 1 to kMostThreads.
inline constexpr std::string_view kThreadsOption = "--threads=";
inline constexpr std::uint32_t kMostThreads = 256;
// N of a well-formed "--threads=N"; nothing for anything else.
std::optional<std::uint32_t> threadCountOf(std::string_view parameter);

CommandLine readCommandLine(std::span<const std::string> parameters, const Edition& edition);

// The pause between the steps of a run that the window starts with:
// "--pause=MS" among the parameters from the fourth on (the last one
// counts; a value that is no number is left alone). Option letters read
// such a parameter as a letter '-', which no option has.
std::optional<int> startPause(std::span<const std::string> parameters);

}  // namespace zellnetz
