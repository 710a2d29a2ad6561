// What a bound key does in the window: the editor's keys, the window's own and the program's.
#pragma once

#include "shell/key_table.h"

namespace zellnetz {

class MainWindow;

// The window's answer to the key bound to `action`. The editor's keys act
// on the net being edited; `b`, F1 and Ctrl+F are the window's own; the
// rest go to the program, after edit mode has ended for keys that run steps
// and after unsaved edits were asked about for `q`.
void answerKey(MainWindow& window, KeyAction action);

}  // namespace zellnetz
