// The 8-bit Windows character set of texts, mapped to Unicode for the font.
#pragma once

#include <array>
#include <cstdint>

namespace zellnetz {

// Texts are 8-bit Windows ANSI text: cell names and file contents are bytes,
// never UTF-8. A byte stands for its Windows-1252 character; the five bytes
// that code page leaves undefined keep their Latin-1 value.
inline char32_t codePointOfByte(unsigned char byte) {
  static constexpr std::array<char32_t, 32> kHighControls = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
  };
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

}  // namespace zellnetz
