// Windows-1252 bytes to and from UTF-8.
#include "base/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zellnetz {

namespace {

// Indexed by byte minus 0x80. No value occurs twice, so the search in byteOfCodePoint leads back
// to the same byte.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The inverse of codePointOfByte. U+0080 gives nothing, because byte 0x80 stands for U+20AC and no
// other entry holds U+0080.
std::optional<unsigned char> byteOfCodePoint(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// U+20AC, for example, takes the last branch and becomes E2 82 AC: 4, 6 and 6 bits behind their
// marker bits.
void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Windows-1252 reaches no further than the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The next UTF-8 character from `text` at `i`, moving `i` past it; nothing
// for a byte sequence that is no UTF-8 (overlong forms and surrogates
// included).
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& i) {
  // The caller must make sure that `i` is below the size of `text`.
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The smallest code point that needs this length. C0 80 decodes to 0, which is below 0x80 and so
  // refused as overlong.
  char32_t least = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  // A character cut off by the end of the text is refused here, before the loop reads its further
  // bytes.
  if (text.size() - i < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  // `i` moves only on success, so a caller must stop when nothing comes back, or it would meet the
  // same byte again.
  i += length;
  return codePoint;
}

}  // namespace

char32_t codePointOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

std::string utf8FromStored(std::string_view stored) {
  if (!hasNonAscii(stored)) return std::string(stored);
  std::string out;
  // Two bytes a character is an estimate: characters such as U+20AC need three, and the string
  // then grows.
  out.reserve(stored.size() * 2);
  for (char c : stored) appendUtf8(out, codePointOfByte(static_cast<unsigned char>(c)));
  return out;
}

bool hasNonAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    // Copied because the text may not be aligned for a 64-bit read. Byte order does not matter, as
    // a high bit in whichever byte decides.
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHighBits) != 0) return true;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
  }
  return false;
}

LineDecoding decodeLine(std::string_view line, std::string& converted) {
  if (!hasNonAscii(line)) return LineDecoding::AsStored;
  // First the whole line is checked: a line that is not UTF-8 stays as it is.
  bool fits = true;
  // An unfit character does not end the check, since later bytes may still show that the line is
  // no UTF-8: E4 B8 AD followed by FF gives AsStored, not Unfit.
  for (std::size_t i = 0; i < line.size();) {
    const std::optional<char32_t> codePoint = nextUtf8(line, i);
    if (!codePoint) return LineDecoding::AsStored;
    if (!byteOfCodePoint(*codePoint)) fits = false;
  }
  if (!fits) return LineDecoding::Unfit;
  // Only now is `converted` changed; the other results leave it alone. `line` must not point into
  // it, because it is still read below.
  converted.clear();
  for (std::size_t i = 0; i < line.size();) {
    // Both optionals hold a value here, as the first pass has tested the same characters.
    converted += static_cast<char>(*byteOfCodePoint(*nextUtf8(line, i)));
  }
  return LineDecoding::Converted;
}

std::optional<std::string> storedFromUtf8(std::string_view utf8) {
  if (!hasNonAscii(utf8)) return std::string(utf8);
  std::string stored;
  // Enough for the whole result, since each character takes at least one byte of UTF-8 and gives
  // exactly one.
  stored.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> codePoint = nextUtf8(utf8, i);
    const std::optional<unsigned char> byte =
        codePoint ? byteOfCodePoint(*codePoint) : std::nullopt;
    if (!byte) return std::nullopt;
    stored += static_cast<char>(*byte);
  }
  return stored;
}

std::string firstUnfitCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    // nextUtf8 moves `i` past the character, so its bytes run from `start` up to the new `i`.
    const std::size_t start = i;
    const std::optional<char32_t> codePoint = nextUtf8(utf8, i);
    if (!codePoint) return {};
    if (!byteOfCodePoint(*codePoint)) return std::string(utf8.substr(start, i - start));
  }
  return {};
}

// The stored bytes C3 A4 are two characters but also the UTF-8 of U+00E4, and reading them back
// would give the single byte E4. They are written as C3 83 C2 A4, which decodeLine turns into C3
// A4 again. Only the result of the trial decoding counts; `converted` is dropped.
std::string fileTextOfStored(std::string_view stored) {
  std::string converted;
  if (decodeLine(stored, converted) == LineDecoding::AsStored) return std::string(stored);
  return utf8FromStored(stored);
}

}  // namespace zellnetz
