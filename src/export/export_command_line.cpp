// Reading the exporter's command line.
#include "export/export_command_line.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

#include "base/command_line.h"

namespace zellnetz {

namespace {

// Steps are numbered by a 32-bit counter from 0.
constexpr std::int64_t kMaxSteps = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

std::optional<std::int64_t> stepsValue(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSteps) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

ExportParse parseExportArguments(std::span<const std::string> arguments, const Edition& edition) {
  if (arguments.size() < 3) return {std::nullopt, "zu wenige Parameter"};
  ExportCommand command;
  command.outputDir = arguments[2];
  // The program's own reader takes the option letters, with an empty caption
  // in front of the two file names.
  std::vector<std::string> parameters{"", arguments[0], arguments[1]};
  for (const std::string& argument : arguments.subspan(3)) {
    const std::string_view text = argument;
    if (!text.starts_with("--")) {
      parameters.push_back(argument);
    } else if (text.starts_with("--steps=")) {
      command.steps = stepsValue(text.substr(8));
      if (!command.steps) return {std::nullopt, "ungültige Schrittzahl: " + argument};
    } else {
      return {std::nullopt, "unbekannte Option: " + argument};
    }
  }
  command.options = readCommandLine(parameters, edition).options;
  if (command.outputDir.empty()) return {std::nullopt, "kein Ausgabeordner"};
  return {std::move(command), {}};
}

}  // namespace zellnetz
