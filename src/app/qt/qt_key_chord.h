// Turns Qt's key events into the key table's chords.
#pragma once

#include <optional>

#include "shell/key_table.h"

class QKeyEvent;

namespace zellnetz {

// The chord of a key press or release; none for a key the table cannot
// name (a lone modifier, a key outside ASCII).
std::optional<KeyChord> keyChordOf(const QKeyEvent& event);

// The row of the key table that `event` presses, or null.
const KeyBinding* boundKey(const QKeyEvent& event);

}  // namespace zellnetz
