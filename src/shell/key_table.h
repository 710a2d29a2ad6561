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
  SingleStep,     // Program
  RunUntilStop,   // Program
  StopRun,        // the window's run gate, during a run until stop
  LongerPause,    // Program
  ShorterPause,   // Program
  Quit,           // Program
  SavePicture,    // the window: the window as seen, as bild.png
  ShowHelp,       // the window: the help window
  ZoomIn,         // Program: the net or matrix view, around its middle
  ZoomOut,        // Program
  ZoomFit,        // Program: the whole net in the window
  ZoomOneToOne,   // Program
  PanLeft,        // Program: a tenth of the view
  PanRight,       // Program
  PanUp,          // Program
  PanDown,        // Program
  FindCell,       // the window: asks for a name, centres that cell
  TracePageUp,    // Program: the table's or graph's earlier cells
  TracePageDown,  // Program: its later cells
  // The editor's keys, all the window's.
  ToggleEditing,    // edit mode on and off
  UndoEdit,         // while editing
  RedoEdit,         // while editing
  CopyCells,        // while editing
  PasteCells,       // while editing, at the pointer
  RemoveSelection,  // while editing
  OpenValues,       // while editing: the value panel for the selection
  SaveNet,          // the edited net to its file
  SaveNetAs,        // the edited net to a file chosen in a dialog
  NewNet,           // an empty net in edit mode
  // The plot window's keys, the window's.
  ShowPlot,  // the plot window "Verlauf"
  PlotCell,  // the cell under the pointer into the plot's traces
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
  F2,
  Delete,
  Enter,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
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
