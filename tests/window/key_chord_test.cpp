// Qt's key events as the key table reads them: Shift folded into typed
// characters, kept for letters held with Ctrl, special keys by name.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "qt/qt_key_chord.h"

namespace zellnetz::testing {
namespace {

using enum KeyModifiers;

// One key event as Qt delivers it, and the chord expected from it.
struct Case {
  int qtKey;
  Qt::KeyboardModifiers held;
  // UTF-8 for the event's text: empty where the key types nothing, a control character for some
  // letters held with Ctrl, such as "\x1a" for Ctrl+Z.
  const char* typed;
  // Empty when the event must give no chord, as for Shift pressed alone.
  std::optional<KeyChord> chord;
};

TEST(QtKeyChord, TurnsKeyEventsIntoTheTablesChords) {
  // Typed text decides over the key code: Key_U without Shift but with text "U" expects 'U'.
  // Ctrl+Shift+Plus has no text and expects '+' with Ctrl alone, while Ctrl+Shift+Z keeps both
  // modifiers.
  const Case cases[] = {
      {Qt::Key_U, Qt::NoModifier, "u", KeyChord('u')},
      {Qt::Key_U, Qt::ShiftModifier, "U", KeyChord('U')},
      {Qt::Key_U, Qt::NoModifier, "U", KeyChord('U')},  // Caps Lock
      {Qt::Key_Space, Qt::NoModifier, " ", KeyChord(' ')},
      {Qt::Key_Plus, Qt::ShiftModifier, "+", KeyChord('+')},
      {Qt::Key_Minus, Qt::KeypadModifier, "-", KeyChord('-')},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "", KeyChord('+', Ctrl)},
      {Qt::Key_0, Qt::ControlModifier, "", KeyChord('0', Ctrl)},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", KeyChord('z', Ctrl | Shift)},
      {Qt::Key_E, Qt::ControlModifier, "\x05", KeyChord('e', Ctrl)},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", KeyChord(SpecialKey::Escape)},
      {Qt::Key_F1, Qt::NoModifier, "", KeyChord(SpecialKey::F1)},
      {Qt::Key_Left, Qt::ControlModifier, "", KeyChord(SpecialKey::Left, Ctrl)},
      {Qt::Key_Return, Qt::NoModifier, "\r", KeyChord(SpecialKey::Enter)},
      {Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt},
      {Qt::Key_Adiaeresis, Qt::NoModifier, "\u00e4", std::nullopt},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.held, QString::fromUtf8(c.typed));
    const std::optional<KeyChord> chord = keyChordOf(event);
    SCOPED_TRACE(::testing::Message() << "Qt key " << std::hex << c.qtKey);
    // A mismatch ends the test here, so past the next line both chords hold a value.
    ASSERT_EQ(chord.has_value(), c.chord.has_value());
    if (!chord) continue;
    EXPECT_EQ(static_cast<std::uint32_t>(chord->key), static_cast<std::uint32_t>(c.chord->key));
    EXPECT_EQ(static_cast<int>(chord->modifiers), static_cast<int>(c.chord->modifiers));
  }
}

}  // namespace
}  // namespace zellnetz::testing
