#pragma once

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
// optional sign, or hexadecimal after "$", "x", "X", "0x", "0X"; it must fit
// in 32 bits); the value is then formed from the digits read before the first
// character that does not fit (0 when there were none).
std::int32_t readInt(std::string_view& line, bool& error);

// As readInt for a real (sign, digits, optional ".", optional exponent); an
// empty rest gives -1.0.
double readReal(std::string_view& line, bool& error);

}  // namespace zellnetz
