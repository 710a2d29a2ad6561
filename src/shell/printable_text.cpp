// Control characters replaced before text from files is shown.
#include "shell/printable_text.h"

#include "base/text_encoding.h"

namespace zellnetz {

// Replaces bytes one for one, so the length stays the same; shownText() builds on this before
// converting to UTF-8.
std::string printableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
  }
  return out;
}

std::string shownText(std::string_view stored) {
  std::string printable = printableText(stored);
  for (char& c : printable) {
    const auto code = static_cast<unsigned char>(c);
    // A byte here that maps to its own number, like 0x81, has no Windows-1252 character.
    if (code >= 0x80 && code < 0xA0 && codePointOfByte(code) == code) c = '?';
  }
  return utf8FromStored(printable);
}

}  // namespace zellnetz
