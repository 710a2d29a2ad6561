// Every conversion between the program's strings and QString, in one place.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace zellnetz {

// The program's own texts (captions, messages, help, undo names), which
// are UTF-8, and their way back.
QString qtText(std::string_view utf8);
std::string utf8Text(const QString& text);

// Stored text (names and words of the net and input files: one byte a
// character, Windows-1252) as shown, and typed text as stored; nothing when
// a character has no Windows-1252 byte (a file could not hold it).
QString qtTextOfStored(std::string_view stored);
std::optional<std::string> storedText(const QString& text);
// The first character of `text` that no file can hold; empty when none.
QString firstUnstorableCharacter(const QString& text);

// Text from the system in its local encoding (the command line, file
// names, the font library's messages).
QString qtTextOfLocal(std::string_view local);

}  // namespace zellnetz
