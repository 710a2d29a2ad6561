// Reading a number of a file line as loading does, and saying when its word is not valid.
#pragma once

#include <string>
#include <string_view>

#include "net/records.h"

namespace zellnetz {

enum class NumberKind { Integer, Real };

struct NumberRead {
  bool present = false;       // a word stood there (else the value is unset)
  double value = kUnsetReal;  // what loading stores
  std::string warning;        // empty unless the word is not a valid number
};

// The word is a whole integer as the tokenizer reads it ("12", not "1,5"
// and not empty).
bool isValidInteger(std::string_view word);

// Takes the next number off `rest` with the tokenizer's readInt or readReal.
NumberRead readNumber(std::string_view& rest, NumberKind kind);

// The warning readNumber would give for the next number of `rest` (empty
// for a valid one or none), taking it off `rest`. The common short number
// (a sign and at most 9 digits, or 15 with one point) is only looked at,
// not converted: every load checks every number of the file.
std::string numberWarning(std::string_view& rest, NumberKind kind);

}  // namespace zellnetz
