// The conversions between our strings (UTF-8, stored Windows-1252, local) and QString.
#include "qt_text.h"

#include "base/text_encoding.h"

namespace zellnetz {

// Converts between QString and the program's UTF-8, stored and local strings. Stored text passes
// through UTF-8 in both directions, while local text is decoded by Qt directly.
QString qtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string utf8Text(const QString& text) { return text.toStdString(); }

QString qtTextOfStored(std::string_view stored) { return qtText(utf8FromStored(stored)); }

std::optional<std::string> storedText(const QString& text) {
  return storedFromUtf8(utf8Text(text));
}

QString firstUnstorableCharacter(const QString& text) {
  return qtText(firstUnfitCharacter(utf8Text(text)));
}

QString qtTextOfLocal(std::string_view local) {
  // The size goes along because a string_view need not end in a null character.
  return QString::fromLocal8Bit(local.data(), static_cast<qsizetype>(local.size()));
}

}  // namespace zellnetz
