// The window's command texts: caption, look, reaction and handler, one row each.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "shell/program.h"
#include "shell/window_port.h"
#include "views/colour.h"

namespace zellnetz {

// What a command text does when the mouse goes down or clicks on it.
enum class CommandReaction {
  None,   // swallows the mouse, nothing else
  Press,  // any button going down
  Click,  // left button pressed and released on the text
};

// One command text. The window creates its labels from these rows, the
// headless driver clicks through them, and a click reaches `handler` only
// while the text is shown and `coveredBy` (the marker laid over it while
// it is busy or while the log is open) is not.
struct CommandTextRow {
  CommandText id;
  std::string_view caption;  // UTF-8
  Colour colour;
  Pointer pointer;  // the pointer over the text as designed
  bool visibleAtStart;
  CommandReaction reaction;
  void (Program::*handler)();  // null for the markers
  std::optional<CommandText> coveredBy;
};

// The eleven command texts in the order the window creates them: a later
// text lies on top of an earlier one at the same place.
std::span<const CommandTextRow> commandTexts();

// The row of `text`.
const CommandTextRow& commandText(CommandText text);

}  // namespace zellnetz
