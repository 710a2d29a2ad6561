// The number forms of the state dump.
#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

// The number forms of the state dump.

// Decimal, a leading "-" when negative, nothing else.
std::string formatInteger(std::int32_t value);

// Fixed point with exactly `decimals` digits after the ".". The magnitude is
// first taken to 18 significant digits (to nearest), and that digit string
// is then rounded half away from zero at the last kept decimal. A negative
// value keeps its "-" even when it rounds to zero, and so does -0.0.
//
// Magnitudes of 1e36 and more are written in exponent form with the same 18
// significant digits ("1.23000000000000000E+40"), which the net loader reads
// back. An infinity is written as the largest finite magnitude in that form,
// so a reload gives the closest value a real can hold; NaN is written as
// "NAN", which the loader takes as a malformed number.
std::string formatFixed(double value, int decimals);

}  // namespace zellnetz
