// Words and numbers of a line, with the fast path for short numbers.
#include "base/tokenizer.h"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace zellnetz {

namespace {

constexpr char kBlank = ' ';
constexpr std::uint64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Magnitudes are clamped here while digits are read, so that a word of any
// length cannot overflow the accumulator; anything above kInt32Max + 1 is
// out of range whatever the sign.
constexpr std::uint64_t kMagnitudeCap = kInt32Max + 2;
constexpr double kLargestReal = std::numeric_limits<double>::max();

void skipBlanks(std::string_view& line) {
  std::size_t count = 0;
  while (count < line.size() && line[count] == kBlank) ++count;
  line.remove_prefix(count);
}

// Index of the first blank in `line`, or its size. Words are short: a plain
// loop beats a library search that first has to get going.
std::size_t blankOrEnd(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] != kBlank) ++i;
  return i;
}

// The word at the front of `line` (no leading blanks); `line` keeps the blank
// that ends it.
std::string_view takeNumberWord(std::string_view& line) {
  std::string_view word = line.substr(0, blankOrEnd(line));
  line.remove_prefix(word.size());
  return word;
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
  if (isDecimalDigit(c)) return c - '0';
  if (base == 16) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  }
  return -1;
}

std::int32_t parseInt(std::string_view word, bool& error) {
  std::size_t pos = 0;
  int base = 10;
  bool negative = false;
  if (word[0] == '$' || word[0] == 'x' || word[0] == 'X') {
    base = 16;
    pos = 1;
  } else if (word.size() >= 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    pos = 2;
  } else if (word[0] == '+' || word[0] == '-') {
    negative = word[0] == '-';
    pos = 1;
  }
  std::uint64_t magnitude = 0;
  std::size_t digits = 0;
  for (int d; pos < word.size() && (d = digitValue(word[pos], base)) >= 0; ++pos, ++digits) {
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
  }
  if (pos != word.size() || digits == 0) {
    // Malformed: the digits read so far, without the sign.
    error = true;
    return static_cast<std::int32_t>(magnitude > kInt32Max ? kInt32Max : magnitude);
  }
  const std::uint64_t limit = negative ? kInt32Max + 1 : kInt32Max;
  if (magnitude > limit) {
    error = true;
    return negative ? std::numeric_limits<std::int32_t>::min()
                    : std::numeric_limits<std::int32_t>::max();
  }
  const std::int64_t value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

// How far a word follows the syntax of a real, and where its mantissa
// digits stand.
struct RealScan {
  std::size_t end = 0;  // first character that does not fit
  std::size_t mantissaDigits = 0;
  bool hasExponent = false;
  std::size_t exponentDigits = 0;
  // Decimal exponent of the first non-zero mantissa digit (1 for "5", 0 for
  // ".5"), moved by the written exponent; tells overflow from underflow.
  std::int64_t magnitudeExponent = 0;
  bool anyNonZero = false;

  bool valid(std::size_t wordSize) const {
    return end == wordSize && mantissaDigits > 0 && (!hasExponent || exponentDigits > 0);
  }
};

RealScan scanReal(std::string_view word) {
  constexpr std::int64_t kExponentCap = 1'000'000'000;
  RealScan scan;
  std::size_t pos = 0;
  if (word[pos] == '+' || word[pos] == '-') ++pos;
  bool afterPoint = false;
  std::int64_t leadingExponent = 0;  // counts integer digits, minus fraction zeros
  for (; pos < word.size(); ++pos) {
    const char c = word[pos];
    if (isDecimalDigit(c)) {
      ++scan.mantissaDigits;
      if (!scan.anyNonZero) {
        if (c != '0') {
          scan.anyNonZero = true;
          if (!afterPoint) leadingExponent = 1;
        } else if (afterPoint) {
          --leadingExponent;
        }
      } else if (!afterPoint && leadingExponent < kExponentCap) {
        ++leadingExponent;
      }
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  scan.end = pos;
  if (pos < word.size() && (word[pos] == 'e' || word[pos] == 'E') && scan.mantissaDigits > 0) {
    scan.hasExponent = true;
    ++pos;
    bool negativeExponent = false;
    if (pos < word.size() && (word[pos] == '+' || word[pos] == '-')) {
      negativeExponent = word[pos] == '-';
      ++pos;
    }
    std::int64_t exponent = 0;
    for (; pos < word.size() && isDecimalDigit(word[pos]); ++pos) {
      ++scan.exponentDigits;
      if (exponent < kExponentCap) exponent = exponent * 10 + (word[pos] - '0');
    }
    scan.end = pos;
    leadingExponent += negativeExponent ? -exponent : exponent;
  }
  scan.magnitudeExponent = leadingExponent;
  return scan;
}

// The value of a malformed real: its mantissa digits up to the first
// character that does not fit, read as one whole number.
double malformedRealValue(std::string_view word, const RealScan& scan) {
  std::size_t mantissaEnd = scan.end;
  if (scan.hasExponent) mantissaEnd = word.find_first_of("eE");
  std::string digits;
  for (std::size_t pos = 0; pos < mantissaEnd; ++pos) {
    if (isDecimalDigit(word[pos])) digits.push_back(word[pos]);
  }
  if (digits.empty()) return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) return kLargestReal;
  return value;
}

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short real, an optional sign and at most 15 digits with an
// optional point and no exponent, read from the front of `line` (no leading
// blanks) up to the next blank or the end, without the general conversion.
// Its digits form an integer below 2^53 and its scale is an exact power of
// ten, so the one division rounds correctly and yields the very double of
// the general conversion. False, with `line` untouched, for any other word.
bool takeShortDecimal(std::string_view& line, double& value) {
  constexpr std::size_t kMaxDigits = kShortRealDigits;
  std::size_t pos = 0;
  const bool negative = line[0] == '-';
  if (line[0] == '+' || negative) ++pos;
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  std::size_t fractionDigits = 0;
  bool afterPoint = false;
  for (; pos < line.size() && line[pos] != kBlank; ++pos) {
    const char c = line[pos];
    if (isDecimalDigit(c)) {
      if (++digits > kMaxDigits) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      fractionDigits += afterPoint ? 1 : 0;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  const double magnitude = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
  value = negative ? -magnitude : magnitude;
  line.remove_prefix(pos);
  return true;
}

// The common short integer, an optional sign and at most 9 decimal digits,
// which always fits; as takeShortDecimal.
bool takeShortInt(std::string_view& line, std::int32_t& value) {
  constexpr std::size_t kMaxDigits = kShortIntDigits;
  std::size_t pos = 0;
  const bool negative = line[0] == '-';
  if (line[0] == '+' || negative) ++pos;
  const std::size_t first = pos;
  std::int32_t magnitude = 0;
  for (; pos < line.size() && line[pos] != kBlank; ++pos) {
    const char c = line[pos];
    if (!isDecimalDigit(c) || pos - first == kMaxDigits) return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  if (pos == first) return false;
  value = negative ? -magnitude : magnitude;
  line.remove_prefix(pos);
  return true;
}

double parseReal(std::string_view word, bool& error) {
  const RealScan scan = scanReal(word);
  if (!scan.valid(word.size())) {
    error = true;
    return malformedRealValue(word, scan);
  }
  const bool negative = word[0] == '-';
  // std::from_chars reads no "+"; it reads the rest of the syntax as written.
  const char* first = word.data() + (word[0] == '+' ? 1 : 0);
  double value = 0.0;
  const auto result = std::from_chars(first, word.data() + word.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (scan.magnitudeExponent <= 0) return negative ? -0.0 : 0.0;
    error = true;
    return negative ? -kLargestReal : kLargestReal;
  }
  assert(result.ec == std::errc() && result.ptr == word.data() + word.size());
  return value;
}

}  // namespace

std::string_view nextWord(std::string_view& line) {
  skipBlanks(line);
  const std::size_t blank = blankOrEnd(line);
  if (blank == line.size()) {
    std::string_view word = line;
    line = {};
    return word;
  }
  std::string_view word = line.substr(0, blank);
  line.remove_prefix(blank + 1);
  return word;
}

std::int32_t readInt(std::string_view& line, bool& error) {
  error = false;
  skipBlanks(line);
  if (line.empty()) return -1;
  if (std::int32_t value = 0; takeShortInt(line, value)) return value;
  return parseInt(takeNumberWord(line), error);
}

double readReal(std::string_view& line, bool& error) {
  error = false;
  skipBlanks(line);
  if (line.empty()) return -1.0;
  if (double value = 0.0; takeShortDecimal(line, value)) return value;
  return parseReal(takeNumberWord(line), error);
}

}  // namespace zellnetz
