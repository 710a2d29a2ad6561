// The keys of the window in one table: each key's action and its German and English text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zellnetz {

// What a key does. Each front end dispatches the actions it handles: the
// program's own in `Program::keyAction`, the window's in `MainWindow`.
enum class KeyAction : std::uint8_t {
  SingleStep,    // Program
  RunUntilStop,  // Program
  StopRun,       // the window's run gate, during a run until stop
  LongerPause,   // Program
  ShorterPause,  // Program
  Quit,          // Program
  SavePicture,   // the window: the window as seen, as bild.png
  ShowHelp,      // the window: the help window
};

// Modifier keys held with a key, as a bit set.
enum class KeyModifiers : std::uint8_t { None = 0, Ctrl = 1, Shift = 2, Alt = 4 };

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
  return static_cast<KeyModifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasModifier(KeyModifiers set, KeyModifiers one) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

// Keys that type no character; their codes lie above every character's.
enum class SpecialKey : char32_t {
  Escape = 0x110000,
  F1,
  Delete,
  Enter,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  WheelUp,
  WheelDown,
};

// A key with its modifiers. A character key is the character typed with
// Shift folded in ('+', 'U'); with Ctrl or Alt held it is the key's lower
// case letter or its unshifted character, and Shift counts as a modifier
// for letters ("Ctrl+Shift+Z" is {'z', Ctrl | Shift}).
struct KeyChord {
  char32_t key = 0;
  KeyModifiers modifiers = KeyModifiers::None;

  constexpr KeyChord() = default;
  constexpr KeyChord(char character, KeyModifiers held = KeyModifiers::None)
      : key(static_cast<unsigned char>(character)), modifiers(held) {}
  constexpr KeyChord(SpecialKey special, KeyModifiers held = KeyModifiers::None)
      : key(static_cast<char32_t>(special)), modifiers(held) {}
  friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

// One row of the key table.
struct KeyBinding {
  KeyChord chord;
  KeyAction action;
  std::string_view german;   // the help window's text
  std::string_view english;  // the --help text
};

enum class Language : std::uint8_t { German, English };

// Every key of the window, in the order the help lists them.
std::span<const KeyBinding> keyBindings();
// The row of `chord`, or null when the key does nothing.
const KeyBinding* findKey(KeyChord chord);
// The key as the help writes it: "Leertaste", "u", "Strg+Umschalt+Z" /
// "space", "u", "Ctrl+Shift+Z".
std::string keyName(KeyChord chord, Language language);
// What the key does; the row of the longer pause lists the pauses of the
// pace table.
std::string keyEffect(const KeyBinding& binding, Language language);
// The pauses of a run as the texts list them: "keine, 1, 2, …, 1000 ms".
std::string pauseList(Language language);

}  // namespace zellnetz
