// Scaling the command texts' layout to the screen.
#include "command_text_design.h"

namespace zellnetz {

// Converts layout lengths to screen pixels, with one rounding rule shared by the text boxes and
// the font height. A layout resolution of zero or below returns the length unscaled instead of
// dividing by it.
int scaleToScreen(int layoutPixels, int layoutDpi, int screenDpi) {
  if (layoutDpi <= 0) return layoutPixels;
  // The product is formed in 64 bits, since two ints multiplied can exceed int. From 96 to 120
  // dpi, 2 becomes (240 + 48) / 96 = 3 and -2 becomes -3.
  const long long product = static_cast<long long>(layoutPixels) * screenDpi;
  const long long half = layoutDpi / 2;
  // Halves round away from zero, as MulDiv does.
  const long long rounded =
      product >= 0 ? (product + half) / layoutDpi : -((-product + half) / layoutDpi);
  return static_cast<int>(rounded);
}

TextBox commandTextBox(const Edition& edition, CommandText text, int screenDpi) {
  const CommandTextLayout& layout = edition.commandTexts[static_cast<std::size_t>(text)];
  const auto scale = [&](int value) { return scaleToScreen(value, edition.layoutDpi, screenDpi); };
  return {scale(layout.left), 0, scale(layout.width), scale(edition.commandTextHeight)};
}

int commandFontPixels(const Edition& edition, int screenDpi) {
  return scaleToScreen(edition.commandFontHeight, edition.layoutDpi, screenDpi);
}

}  // namespace zellnetz
