// Reading a number of a file line as loading does, and saying when its word is not valid.
#pragma once

#include <string>
#include <string_view>

namespace zellnetz {

enum class NumberKind { Integer, Real };

struct NumberRead {
  bool present = false;  // a word stood there (else the value is -1)
  double value = -1.0;   // what loading stores
  std::string warning;   // empty unless the word is not a valid number
};

// Takes the next number off `rest` with the tokenizer's readInt or readReal.
NumberRead readNumber(std::string_view& rest, NumberKind kind);

}  // namespace zellnetz
