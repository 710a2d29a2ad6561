// The one character set of stored text (Windows-1252, of which Latin-1 is a
// part) and its conversions from and to the UTF-8 of files read and texts shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zellnetz {

// Names and file contents are kept as they are stored: one byte a
// character, Windows-1252. A byte stands for its Windows-1252 character; the
// five bytes that code page leaves undefined keep their Latin-1 value.
char32_t codePointOfByte(unsigned char byte);

// The stored bytes as UTF-8, for every text shown outside the canvas
// (tooltips, status text, dialogs, standard error, CSV recordings).
std::string utf8FromStored(std::string_view stored);

enum class LineDecoding {
  AsStored,   // ASCII, or not UTF-8: the bytes are the stored characters
  Converted,  // UTF-8 with non-ASCII characters, now one byte each
  Unfit,      // UTF-8 with a character that Windows-1252 cannot hold
};

// A line read from a file: a line that is valid UTF-8 and holds non-ASCII
// bytes is turned into stored bytes in `converted`; any other line is left
// as it is. A Latin-1 line is practically never valid UTF-8 (a letter such
// as "Ü" would have to be followed by a byte from 0x80 to 0xBF).
LineDecoding decodeLine(std::string_view line, std::string& converted);

// Stored text as it goes into a line of a file we write, such that reading
// the line gives the stored bytes back: as it is, unless its bytes happen to
// form UTF-8 with non-ASCII characters (reading would convert them, or
// refuse them), then as UTF-8.
std::string fileTextOfStored(std::string_view stored);

// Typed or shown UTF-8 text as stored bytes, one a character; nothing when
// the text is no UTF-8 or holds a character that Windows-1252 cannot hold.
std::optional<std::string> storedFromUtf8(std::string_view utf8);

// The first character of `utf8` that Windows-1252 cannot hold, as UTF-8;
// empty when every character fits (or the text is no UTF-8).
std::string firstUnfitCharacter(std::string_view utf8);

// Whether the text holds a byte above 127; eight bytes at a time.
bool hasNonAscii(std::string_view text);

}  // namespace zellnetz
