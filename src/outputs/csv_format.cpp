// Quoting and number forms of the CSV recordings.
#include "outputs/csv_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zellnetz {

namespace {

// Room for the longest shortest-round-trip double ("-2.2250738585072014e-308"
// is 24 characters) and for any 64-bit integer.
constexpr std::size_t kNumberRoom = 32;

bool needsQuotes(std::string_view text) {
  return text.find_first_of(",\" \t\r\n") != std::string_view::npos;
}

}  // namespace

void appendCsvText(std::string& out, std::string_view text) {
  if (!needsQuotes(text)) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void appendCsvInteger(std::string& out, std::int64_t value) {
  std::array<char, kNumberRoom> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void appendCsvNumber(std::string& out, double value) {
  // to_chars writes "-nan" for a NaN with the sign bit set; readers take
  // both, but one spelling keeps files comparable.
  if (std::isnan(value)) {
    out.append("nan");
    return;
  }
  std::array<char, kNumberRoom> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

}  // namespace zellnetz
