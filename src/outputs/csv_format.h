// The field forms of the recordings' CSV files (RFC 4180, CR LF line ends).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zellnetz {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends `text` as one field: enclosed in double quotes, inner quotes
// doubled, when it holds a comma, a quote, a blank, a tab or a line break;
// otherwise as it is.
void appendCsvText(std::string& out, std::string_view text);

// Appends a decimal integer.
void appendCsvInteger(std::string& out, std::int64_t value);

// Appends the shortest decimal form that reads back to the same double.
// Not-a-number is written "nan" whatever its sign bit, the infinities
// "inf" and "-inf".
void appendCsvNumber(std::string& out, double value);

}  // namespace zellnetz
