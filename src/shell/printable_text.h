// Text from files and the command line made safe to show on a terminal or in a label.
#pragma once

#include <string>
#include <string_view>

namespace zellnetz {

// `text` with every control character (codes 0 to 31 and 127) shown as "?",
// so that bytes from a file cannot move the cursor or recolour a terminal.
std::string printableText(std::string_view text);

// A name or a word from a net or input file (stored bytes) as UTF-8 for a
// terminal, a label or a dialog, made printable as above; the five bytes
// that Windows-1252 leaves undefined are shown as "?" too.
std::string shownText(std::string_view stored);

}  // namespace zellnetz
