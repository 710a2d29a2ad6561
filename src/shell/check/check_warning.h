// A warning of the file check: where it stands and what it says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zellnetz {

struct CheckWarning {
  std::string file;        // empty when it concerns the command line
  std::uint64_t line = 0;  // 1-based; 0 when it concerns the file as a whole
  std::string text;        // German, without file and line

  friend bool operator==(const CheckWarning&, const CheckWarning&) = default;
};

// "Warnung: <text> (<file>, Zeile <line>)", or without the line when there
// is none, or "Warnung: <text> (Befehlszeile)"; no line end.
std::string warningLine(const CheckWarning& warning);

// `word` in quotes, control characters shown as "?".
std::string quoted(std::string_view word);

// German enumeration: "a", "a und b", "a, b und c".
std::string listed(const std::vector<std::string>& items);

}  // namespace zellnetz
