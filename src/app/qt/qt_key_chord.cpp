// Qt's key codes and modifiers in the terms of the key table.
#include "qt_key_chord.h"

#include <QKeyEvent>

namespace zellnetz {

namespace {

// Translates a Qt key event into a chord and looks that chord up in the key table. keyChordOf
// tries the special keys first, then the typed character, or the key code instead when Ctrl or Alt
// is held. An event that yields no chord is bound to nothing.
struct QtSpecialKey {
  int qtKey;
  SpecialKey key;
};

// Return and Enter are two codes in Qt but one key here, so a single table row serves both.
constexpr QtSpecialKey kSpecialKeys[] = {
    {Qt::Key_Escape, SpecialKey::Escape}, {Qt::Key_F1, SpecialKey::F1},
    {Qt::Key_F2, SpecialKey::F2},         {Qt::Key_Delete, SpecialKey::Delete},
    {Qt::Key_Return, SpecialKey::Enter},  {Qt::Key_Enter, SpecialKey::Enter},
    {Qt::Key_PageUp, SpecialKey::PageUp}, {Qt::Key_PageDown, SpecialKey::PageDown},
    {Qt::Key_Left, SpecialKey::Left},     {Qt::Key_Right, SpecialKey::Right},
    {Qt::Key_Up, SpecialKey::Up},         {Qt::Key_Down, SpecialKey::Down},
};

KeyModifiers modifiersOf(Qt::KeyboardModifiers held) {
  KeyModifiers modifiers = KeyModifiers::None;
  if (held.testFlag(Qt::ControlModifier)) modifiers = modifiers | KeyModifiers::Ctrl;
  if (held.testFlag(Qt::ShiftModifier)) modifiers = modifiers | KeyModifiers::Shift;
  if (held.testFlag(Qt::AltModifier)) modifiers = modifiers | KeyModifiers::Alt;
  return modifiers;
}

bool printable(int code) { return code >= 0x20 && code < 0x7f; }

}  // namespace

std::optional<KeyChord> keyChordOf(const QKeyEvent& event) {
  const KeyModifiers held = modifiersOf(event.modifiers());
  for (const QtSpecialKey& special : kSpecialKeys) {
    if (special.qtKey == event.key()) return KeyChord(special.key, held);
  }
  const bool command =
      hasModifier(held, KeyModifiers::Ctrl) || hasModifier(held, KeyModifiers::Alt);
  if (!command) {
    // The character typed, Shift folded in: "+" on any layout, "U" with
    // Shift or Caps Lock.
    const QString typed = event.text();
    // The size test comes first because front() needs a character, and a lone modifier types none.
    if (typed.size() != 1 || !printable(typed.front().unicode())) return std::nullopt;
    return KeyChord(static_cast<char>(typed.front().unicode()));
  }
  const int code = event.key();
  if (!printable(code)) return std::nullopt;
  // Qt reports a letter key in upper case with or without Shift: Ctrl+U arrives as 'U' (0x55) and
  // becomes 'u' (0x75). Shift stays in the chord, which keeps Ctrl+Shift+U apart from Ctrl+U.
  if (code >= 'A' && code <= 'Z') return KeyChord(static_cast<char>(code - 'A' + 'a'), held);
  // Shift is how some layouts reach "+"; the character names it already.
  const auto withoutShift = static_cast<KeyModifiers>(
      static_cast<std::uint8_t>(held) & ~static_cast<std::uint8_t>(KeyModifiers::Shift));
  return KeyChord(static_cast<char>(code), withoutShift);
}

const KeyBinding* boundKey(const QKeyEvent& event) {
  const std::optional<KeyChord> chord = keyChordOf(event);
  return chord ? findKey(*chord) : nullptr;
}

}  // namespace zellnetz
