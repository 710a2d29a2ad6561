// The word and number reader of the net file, the input file and the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zellnetz {

// The word and number reader of the net description file, the command line
// and the input file. Each call takes its word off the front of `line`, so
// successive calls walk along the line. Only the blank (32) separates words.

// Removes leading blanks and returns the text up to the next blank (or the
// whole rest); `line` becomes the text after that blank, kept whole.
std::string_view nextWord(std::string_view& line);

// Removes leading blanks; an empty rest gives -1 with `error` clear.
// Otherwise converts the word up to the next blank; `line` keeps that blank
// in front. `error` is set when the word is not a valid integer (decimal with
// optional sign, or hexadecimal after "$", "x", "X", "0x", "0X" without a
// sign). A malformed word yields the number formed by the digits read before
// the first character that does not fit, without its sign (0 when there were
// none; "12a" gives 12, "-5x" gives 5, "1.5" gives 1). A well-formed number
// that does not fit in 32 bits sets `error` and yields the nearest 32-bit
// value (2147483647 or -2147483648); a malformed one saturates at 2147483647.
std::int32_t readInt(std::string_view& line, bool& error);

// As readInt for a real: optional sign, digits with an optional "." (which
// may stand first or last), optional exponent "e" or "E" with optional sign
// and digits. An empty rest gives -1.0. A malformed word yields the mantissa
// digits read before the first character that does not fit, as one whole
// number ("1.5x" gives 15, "2e5x" gives 2; the exponent's digits do not
// count). A value beyond the range of a double ("1e400") sets `error` and
// yields the largest double with the word's sign; one too small to tell from
// zero ("1e-400") is a valid zero with the word's sign. "-0" is negative
// zero. Words like "nan" and "inf" are not reals.
double readReal(std::string_view& line, bool& error);

// The short numbers that are always valid and read without the general
// conversion: an optional sign and 1 to kShortIntDigits digits (an integer),
// or 1 to kShortRealDigits digits with at most one point (a real).
inline constexpr std::size_t kShortIntDigits = 9;
inline constexpr std::size_t kShortRealDigits = 15;

}  // namespace zellnetz
