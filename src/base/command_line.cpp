// Reading the program's parameters and option letters into Options.
#include "base/command_line.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "base/tokenizer.h"

namespace zellnetz {

namespace {

// The value parameter of an option: the first word read as an integer, the
// fallback when it does not parse. A missing parameter reads as -1.
std::int32_t optionValue(std::span<const std::string> parameters, std::size_t index,
                         std::int32_t fallback) {
  std::string_view text;
  if (index < parameters.size()) text = parameters[index];
  bool error = false;
  const std::int32_t value = readInt(text, error);
  return error ? fallback : value;
}

std::string parameterOrEmpty(std::span<const std::string> parameters, std::size_t index) {
  return index < parameters.size() ? parameters[index] : std::string();
}

void setSwitch(Options& options, char letter) {
  switch (letter) {
    case 'G':
      options.graphBars = true;
      return;
    case 'g':
      options.graph = true;
      return;
    case 'V':
      options.netViewWeights = true;
      return;
    case 'v':
      options.netView = true;
      return;
    case 'k':
      options.spikeList = true;
      return;
    case 'c':
      options.bitmapPicture = true;
      return;
    default:
      return;
  }
}

// Where the value of a value option goes, and what it falls back to; null
// for a letter that takes no value in this edition.
std::int32_t* valueTarget(CommandLine& line, char letter, const Edition& edition,
                          std::int32_t& fallback) {
  Options& options = line.options;
  fallback = 0;
  switch (letter) {
    case 'P':
    case 'p':
      fallback = 100;
      return &options.transport;
    case 'R':
      return &options.graphGroup;
    case 'Z':
      return &options.slowDown;
    case 'd':
      fallback = 1;
      return &options.traceStart;
    case 'm':
      fallback = 1;
      return edition.hasMatrixView ? &options.matrixBlockSize : nullptr;
    case 'x':
      return &options.colOffset;
    case 'y':
      return &options.rowOffset;
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<std::uint32_t> threadCountOf(std::string_view parameter) {
  if (!parameter.starts_with(kThreadsOption)) return std::nullopt;
  const std::string_view digits = parameter.substr(kThreadsOption.size());
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  std::uint32_t count = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    count = count * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  if (count < 1 || count > kMostThreads) return std::nullopt;
  return count;
}

std::optional<int> startPause(std::span<const std::string> parameters) {
  constexpr std::string_view kPrefix = "--pause=";
  std::optional<int> pause;
  for (std::size_t i = 3; i < parameters.size(); ++i) {
    const std::string_view parameter = parameters[i];
    if (!parameter.starts_with(kPrefix)) continue;
    const std::string_view digits = parameter.substr(kPrefix.size());
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc() && end == digits.data() + digits.size() && value >= 0) pause = value;
  }
  return pause;
}

CommandLine readCommandLine(std::span<const std::string> parameters, const Edition& edition) {
  CommandLine line;
  Options& options = line.options;
  options.caption = parameterOrEmpty(parameters, 0);
  options.netFile = parameterOrEmpty(parameters, 1);
  options.inputFile = parameterOrEmpty(parameters, 2);

  std::size_t i = 3;
  while (i < parameters.size()) {
    const std::string& parameter = parameters[i];
    if (parameter.starts_with(kThreadsOption)) {
      // A malformed count leaves the default.
      options.threads = threadCountOf(parameter).value_or(0);
      ++i;
      continue;
    }
    const char letter = parameter.empty() ? '\0' : parameter[0];
    std::int32_t fallback = 0;
    if (std::int32_t* target = valueTarget(line, letter, edition, fallback)) {
      *target = optionValue(parameters, i + 1, fallback);
      if (letter == 'm') options.matrixView = true;
      if (letter == 'P') line.seedFromClock = true;
      // The value parameter is never examined as an option of its own.
      i += 2;
      continue;
    }
    setSwitch(options, letter);
    ++i;
  }
  if (!options.anyGraph()) options.graphGroup = 0;
  return line;
}

}  // namespace zellnetz
