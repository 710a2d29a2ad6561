// Numbers read with the tokenizer, and the warning for a word that is not one.
#include "shell/number_check.h"

#include <array>
#include <charconv>

#include "net/tokenizer.h"
#include "shell/check_warning.h"

namespace zellnetz {

namespace {

// The shortest text that reads back as `value`.
std::string realText(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

bool isValidInteger(std::string_view word) {
  if (word.empty()) return false;
  bool malformed = false;
  readInt(word, malformed);
  return !malformed;
}

NumberRead readNumber(std::string_view& rest, NumberKind kind) {
  std::string_view ahead = rest;
  const std::string_view word = nextWord(ahead);
  NumberRead read;
  read.present = !word.empty();
  bool malformed = false;
  std::string valueText;
  if (kind == NumberKind::Integer) {
    const std::int32_t value = readInt(rest, malformed);
    read.value = value;
    valueText = std::to_string(value);
  } else {
    read.value = readReal(rest, malformed);
    valueText = realText(read.value);
  }
  if (malformed) read.warning = "Zahl " + quoted(word) + " wird als " + valueText + " gelesen";
  return read;
}

}  // namespace zellnetz
