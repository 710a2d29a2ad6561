// Where the command texts sit on the screen: the edition's layout scaled to its resolution.
#pragma once

#include "base/edition.h"
#include "shell/window_port.h"

namespace zellnetz {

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
