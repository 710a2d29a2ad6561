// The monochrome font of the canvas: glyphs, widths and the cell.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zellnetz {

// One character as drawn: its set pixels relative to the top-left corner of
// its character cell with the pen at x = 0, the box around them and how far
// the character moves the pen.
struct GlyphImage {
  std::vector<std::pair<int, int>> pixels;
  int advance = 0;
  // Every pixel lies within inkLeft <= x < inkRight, inkTop <= y < inkBottom;
  // all four are 0 for a character without pixels.
  int inkLeft = 0;
  int inkRight = 0;
  int inkTop = 0;
  int inkBottom = 0;
};

// Monochrome text rendering (FreeType, a sans face found by fontconfig) in
// regular and bold, at a given character cell height. Every pixel a glyph
// sets is the font colour; nothing is anti-aliased.
class Font {
 public:
  // Finds and opens the faces. Empty with a message in `error` when no
  // usable font exists on the machine.
  static std::unique_ptr<Font> load(std::string& error);

  virtual ~Font() = default;

  // The character of `byte` at the given cell height and style, rendered
  // once and kept for the font's lifetime.
  virtual const GlyphImage& glyph(unsigned char byte, int cellHeight, bool bold) const = 0;
  // The characters of `text` in order, into `glyphs` (emptied first).
  virtual void glyphsOf(std::string_view text, int cellHeight, bool bold,
                        std::vector<const GlyphImage*>& glyphs) const = 0;

  // Width in pixels of `text` at the given cell height and style.
  int textWidth(std::string_view text, int cellHeight, bool bold) const {
    int width = 0;
    for (const char c : text)
      width += glyph(static_cast<unsigned char>(c), cellHeight, bold).advance;
    return width;
  }

  // Calls plot(x, y) for every set pixel of `text` with the character
  // cell's top-left corner at (0, 0); returns the text's width.
  template <class Plot>
  int render(std::string_view text, int cellHeight, bool bold, Plot&& plot) const {
    int penX = 0;
    for (const char c : text) {
      const GlyphImage& image = glyph(static_cast<unsigned char>(c), cellHeight, bold);
      for (const auto& [x, y] : image.pixels) plot(penX + x, y);
      penX += image.advance;
    }
    return penX;
  }
};

}  // namespace zellnetz
