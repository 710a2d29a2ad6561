// Numbers read with the tokenizer, and the warning for a word that is not one.
#include "shell/check/number_check.h"

#include <array>
#include <charconv>

#include "base/tokenizer.h"
#include "shell/check/check_warning.h"

namespace zellnetz {

namespace {

// The shortest text that reads back as `value`.
std::string realText(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string numberWarning(std::string_view& rest, NumberKind kind) {
  // The short number that is always valid, as the tokenizer's fast path
  // reads it.
  const std::size_t maxDigits = kind == NumberKind::Integer ? kShortIntDigits : kShortRealDigits;
  const char* const end = rest.data() + rest.size();
  const char* p = rest.data();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '-' || *p == '+')) ++p;
  std::size_t digits = 0;
  bool point = false;
  for (; p != end && *p != ' '; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digits > maxDigits) return readNumber(rest, kind).warning;
    } else if (*p == '.' && kind == NumberKind::Real && !point) {
      point = true;
    } else {
      return readNumber(rest, kind).warning;
    }
  }
  if (digits == 0) return readNumber(rest, kind).warning;
  rest = std::string_view(p, static_cast<std::size_t>(end - p));
  return {};
}

bool isValidInteger(std::string_view word) {
  if (word.empty()) return false;
  bool malformed = false;
  readInt(word, malformed);
  return !malformed;
}

NumberRead readNumber(std::string_view& rest, NumberKind kind) {
  std::string_view word = rest;
  NumberRead read;
  bool malformed = false;
  read.value = kind == NumberKind::Integer ? readInt(rest, malformed) : readReal(rest, malformed);
  // Every load checks every number: the word and the text of its value are
  // looked at only for a warning. An empty rest gives the unset value.
  read.present = word.find_first_not_of(' ') != std::string_view::npos;
  if (!malformed) return read;
  word = nextWord(word);
  const std::string valueText = kind == NumberKind::Integer
                                    ? std::to_string(static_cast<std::int32_t>(read.value))
                                    : realText(read.value);
  read.warning = "Zahl " + quoted(word) + " wird als " + valueText + " gelesen";
  return read;
}

}  // namespace zellnetz
