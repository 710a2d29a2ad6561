// Numbers right-aligned in a field, as the trace views and the log show them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zellnetz {

// A number as the trace views and the log show it: decimal, right-aligned in
// a field by blanks on the left, never cut. Formatted into an inline buffer
// so that a step's table row allocates nothing.
class RightAligned {
 public:
  static RightAligned integer(std::int64_t value, int width);
  // The integer part of `value` (truncated toward zero), written in full
  // whatever its size: a potential of 1e300 shows all its 301 digits rather
  // than a number cut to 32 or 64 bits. Infinities and NaN show as "inf",
  // "-inf" and "nan".
  static RightAligned integerPart(double value, int width);

  std::string_view text() const { return {buffer_.data(), length_}; }

 private:
  RightAligned() = default;
  void padTo(int width);

  // The longest finite double has 309 integer digits, plus a sign.
  std::array<char, 320> buffer_{};
  std::size_t length_ = 0;
};

}  // namespace zellnetz
