#pragma once

#include <span>
#include <string_view>

#include "net/edition.h"
#include "shell/window_port.h"
#include "views/colour.h"

namespace zellnetz {

inline constexpr Colour clSilver = 0xC0C0C0;

// What a command text does when the mouse goes down or clicks on it.
enum class CommandReaction {
  None,   // swallows the mouse, nothing else
  Press,  // any button going down
  Click,  // left button pressed and released on the text
};

// The look and behaviour of one command text; its place comes from the
// edition's layout.
struct CommandTextDesign {
  CommandText id;
  std::string_view caption;  // UTF-8
  Colour colour;
  Pointer pointer;
  bool visibleAtStart;
  CommandReaction reaction;
};

// The eleven command texts in the order the window creates them: a later
// text lies on top of an earlier one at the same place.
std::span<const CommandTextDesign> commandTextsInCreationOrder();

// A text's box in window pixels: the layout's numbers scaled from the
// layout resolution to the screen's.
struct TextBox {
  int left;
  int top;
  int width;
  int height;
  friend bool operator==(const TextBox&, const TextBox&) = default;
};

// Rounds like the classic MulDiv(value, screenDpi, layoutDpi).
int scaleToScreen(int layoutPixels, int layoutDpi, int screenDpi);
TextBox commandTextBox(const Edition& edition, CommandText text, int screenDpi);
// Character height of the command texts' font on this screen.
int commandFontPixels(const Edition& edition, int screenDpi);

}  // namespace zellnetz
