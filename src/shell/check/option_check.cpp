// Checking the option letters for values written onto the letter or missing at the end.
#include "shell/check/option_check.h"

#include <algorithm>
#include <string_view>

#include "base/command_line.h"
#include "base/tokenizer.h"
#include "shell/option_table.h"
#include "shell/printable_text.h"

namespace zellnetz {

namespace {

// Finds value options whose value will not be read the way it was typed. optionWarnings moves
// through the parameters by one or two places: takesValue settles the stride from the option table
// and the edition, and restIsNumber spots a number stuck to the letter. runTogether then words the
// message from that parameter and its successor. The warnings come back in the order of the
// parameters.
bool takesValue(char letter, const Edition& edition) {
  const auto options = optionTable();
  return std::ranges::any_of(options, [&](const OptionDescription& option) {
    return option.letter == letter && !option.value.empty() && option.readBy(edition);
  });
}

// The rest of the parameter after its letter, when it reads as a number.
bool restIsNumber(std::string_view parameter) {
  // Needs a non-empty parameter, since substr(1) throws on an empty one. "p50" leaves "50" and
  // counts, while "p" and "p 50" are turned down before readInt.
  std::string_view rest = parameter.substr(1);
  if (rest.empty() || rest.front() == ' ') return false;
  bool malformed = false;
  readInt(rest, malformed);
  return !malformed;
}

std::string inQuotes(std::string_view text) { return "\"" + printableText(text) + "\""; }

std::string runTogether(std::string_view parameter, const std::string* next) {
  const std::string meant =
      std::string(parameter.substr(0, 1)) + " " + std::string(parameter.substr(1));
  std::string text =
      "Option " + inQuotes(parameter) + ": der Wert am Buchstaben wird nicht gelesen; ";
  text += next != nullptr ? "als Wert gilt der n\u00e4chste Parameter " + inQuotes(*next)
                          : "ohne weiteren Parameter gilt der Wert -1";
  return text + " (gemeint ist wohl " + inQuotes(meant) + ")";
}

}  // namespace

std::vector<CheckWarning> optionWarnings(std::span<const std::string> parameters,
                                         const Edition& edition) {
  std::vector<CheckWarning> warnings;
  const auto warn = [&warnings](std::string text) {
    warnings.push_back({std::string(), 0, std::move(text)});
  };
  std::size_t i = 3;
  // With "p50", "7", "q" from index 3 on, "p50" is warned of, "7" is passed over as its value and
  // "q" is looked at next.
  while (i < parameters.size()) {
    const std::string& parameter = parameters[i];
    // The empty test must come first, because front() needs a character.
    if (parameter.empty() || parameter.starts_with(kThreadsOption) ||
        !takesValue(parameter.front(), edition)) {
      ++i;
      continue;
    }
    const std::string* next = i + 1 < parameters.size() ? &parameters[i + 1] : nullptr;
    if (restIsNumber(parameter)) {
      warn(runTogether(parameter, next));
    } else if (next == nullptr) {
      warn("Option " + inQuotes(parameter) + " steht am Ende ohne Wert: der Wert gilt als -1");
    }
    // The value parameter is never read as an option of its own.
    i += 2;
  }
  return warnings;
}

}  // namespace zellnetz
