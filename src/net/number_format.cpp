// The number forms of the state dump and the saved net description: integers and fixed-point reals.
#include "net/number_format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/tokenizer.h"

namespace zellnetz {

namespace {

constexpr int kSignificantDigits = 18;
constexpr double kExponentFormFrom = 1e36;
// Up to this length the fixed-point form of an exact real is kept; a longer
// one gives way to the exponent form where that is shorter.
constexpr std::size_t kLongestPlainFixedForm = 20;

// The magnitude as 18 significant digits and the power of ten of the first.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

DecimalDigits significantDigits(double magnitude) {
  // glibc converts exactly and rounds to nearest, so "%.17e" gives the 18
  // digits of the true binary value.
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
  std::string_view view(text);
  auto e = view.find('e');
  DecimalDigits result;
  result.digits.reserve(kSignificantDigits);
  for (char c : view.substr(0, e)) {
    if (c != '.') result.digits.push_back(c);
  }
  result.exponent = std::atoi(text + e + 1);
  return result;
}

// Adds one to the last digit of a decimal digit string, carrying leftwards.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The magnitude rounded to `decimals` places, as the digits of
// magnitude × 10^decimals (no leading zeros beyond what the point needs).
std::string scaledDigits(const DecimalDigits& number, int decimals) {
  // Digits that stand before the cut: those of the integer part plus the kept
  // decimals.
  long keep = static_cast<long>(number.exponent) + 1 + decimals;
  if (keep <= 0) {
    // Everything lies below the cut; only the very first digit can round up,
    // and only when it sits right after the cut.
    return keep == 0 && number.digits[0] >= '5' ? "1" : "0";
  }
  auto kept = static_cast<std::size_t>(keep);
  if (kept >= number.digits.size()) {
    return number.digits + std::string(kept - number.digits.size(), '0');
  }
  std::string result = number.digits.substr(0, kept);
  if (number.digits[kept] >= '5') incrementDigits(result);
  return result;
}

// Built by concatenation rather than insert(), which GCC's optimiser
// wrongly reports as overlapping copies (-Wrestrict).
std::string withDecimalPoint(const std::string& digits, int decimals) {
  const auto places = static_cast<std::size_t>(decimals);
  const std::size_t width = places + 1;
  std::string padded =
      digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
  if (decimals <= 0) return padded;
  const std::size_t point = padded.size() - places;
  return padded.substr(0, point) + "." + padded.substr(point);
}

std::string exponentForm(double magnitude) {
  DecimalDigits number = significantDigits(magnitude);
  std::string text = number.digits.substr(0, 1) + "." + number.digits.substr(1) + "E+" +
                     std::to_string(number.exponent);
  return text;
}

}  // namespace

std::string formatInteger(std::int32_t value) { return std::to_string(value); }

std::string formatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NAN";
  std::string sign = std::signbit(value) ? "-" : "";
  double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) magnitude = DBL_MAX;
  if (magnitude >= kExponentFormFrom) return sign + exponentForm(magnitude);
  if (magnitude == 0.0) return sign + withDecimalPoint("0", decimals);
  return sign + withDecimalPoint(scaledDigits(significantDigits(magnitude), decimals), decimals);
}

namespace {

// Whether `text` reads back as `value`, sign of zero included.
bool readsBackAs(std::string_view text, double value) {
  bool malformed = false;
  const double read = readReal(text, malformed);
  return !malformed && read == value && std::signbit(read) == std::signbit(value);
}

std::string shortestForm(double value, std::chars_format format) {
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, format);
  return std::string(text, result.ec == std::errc() ? result.ptr : text);
}

}  // namespace

std::string formatExactReal(double value, int minDecimals) {
  if (!std::isfinite(value) || std::fabs(value) >= kExponentFormFrom) {
    return formatFixed(value, minDecimals);
  }
  std::string usual = formatFixed(value, minDecimals);
  if (readsBackAs(usual, value)) return usual;
  std::string fixed = shortestForm(value, std::chars_format::fixed);
  if (fixed.size() <= kLongestPlainFixedForm) return fixed;
  std::string scientific = shortestForm(value, std::chars_format::scientific);
  return scientific.size() < fixed.size() ? scientific : fixed;
}

}  // namespace zellnetz
