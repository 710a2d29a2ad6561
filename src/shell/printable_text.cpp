// Control characters replaced before text from files is shown.
#include "shell/printable_text.h"

namespace zellnetz {

std::string printableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
  }
  return out;
}

}  // namespace zellnetz
