// Numbers right-aligned in a field, as the trace views and the log show them.
#include "views/right_aligned.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zellnetz {

RightAligned RightAligned::integer(std::int64_t value, int width) {
  RightAligned result;
  char* begin = result.buffer_.data();
  const auto [end, error] = std::to_chars(begin, begin + result.buffer_.size(), value);
  result.length_ = error == std::errc{} ? static_cast<std::size_t>(end - begin) : 0;
  result.padTo(width);
  return result;
}

RightAligned RightAligned::integerPart(double value, int width) {
  RightAligned result;
  char* begin = result.buffer_.data();
  // Adding 0.0 turns the -0.0 of a truncated small negative value into 0.
  const double whole = std::isfinite(value) ? std::trunc(value) + 0.0 : value;
  const auto [end, error] =
      std::to_chars(begin, begin + result.buffer_.size(), whole, std::chars_format::fixed, 0);
  result.length_ = error == std::errc{} ? static_cast<std::size_t>(end - begin) : 0;
  result.padTo(width);
  return result;
}

void RightAligned::padTo(int width) {
  if (width <= 0 || length_ >= static_cast<std::size_t>(width)) return;
  const std::size_t pad = static_cast<std::size_t>(width) - length_;
  if (length_ + pad > buffer_.size()) return;
  std::memmove(buffer_.data() + pad, buffer_.data(), length_);
  std::memset(buffer_.data(), ' ', pad);
  length_ += pad;
}

}  // namespace zellnetz
