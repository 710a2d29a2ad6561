// The words of a check warning as the user reads them.
#include "shell/check/check_warning.h"

#include "shell/printable_text.h"

namespace zellnetz {

// Appends a warning's place to its text, in one of three forms, and supplies the quoting and
// enumerating for warning texts; the file name is made printable here, while the text goes out as
// given.
std::string warningLine(const CheckWarning& warning) {
  if (warning.file.empty()) return "Warnung: " + warning.text + " (Befehlszeile)";
  std::string text = "Warnung: " + warning.text + " (" + printableText(warning.file);
  if (warning.line > 0) text += ", Zeile " + std::to_string(warning.line);
  return text + ")";
}

std::string quoted(std::string_view word) { return "\"" + shownText(word) + "\""; }

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // `i + 1 == items.size()` marks the last item: with three items, i = 1 adds ", " and i = 2
    // adds " und ".
    if (i > 0) text += i + 1 == items.size() ? " und " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace zellnetz
