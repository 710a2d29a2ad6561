#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zellnetz {

// Monochrome text rendering (FreeType, a sans face found by fontconfig) in
// regular and bold, at a given character cell height. Every pixel a glyph
// sets is the font colour; nothing is anti-aliased.
class Font {
 public:
  // Finds and opens the faces. Empty with a message in `error` when no
  // usable font exists on the machine.
  static std::unique_ptr<Font> load(std::string& error);

  virtual ~Font() = default;

  // Width in pixels of `text` at the given cell height and style.
  virtual int textWidth(std::string_view text, int cellHeight, bool bold) const = 0;

  // Calls plot(x, y) for every set pixel of `text` with the character
  // cell's top-left corner at (0, 0); returns the text's width.
  template <class Plot>
  int render(std::string_view text, int cellHeight, bool bold, Plot&& plot) const {
    return renderInto(
        text, cellHeight, bold,
        [](void* context, int x, int y) { (*static_cast<Plot*>(context))(x, y); }, &plot);
  }

 protected:
  using PlotFn = void (*)(void* context, int x, int y);
  virtual int renderInto(std::string_view text, int cellHeight, bool bold, PlotFn plot,
                         void* context) const = 0;
};

}  // namespace zellnetz
