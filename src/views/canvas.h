// The in-memory pixel surface that the views draw on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "views/colour.h"

namespace zellnetz {

class Font;
struct GlyphImage;

enum class PenStyle { Solid, Dot };
enum class BrushStyle { Solid, Clear, BDiagonal };

// The window's drawing surface: an RGB picture of the window's outer size
// with the drawing state (pen, brush, font, current position). Coordinates
// may lie outside; what falls outside is clipped.
class Canvas {
 public:
  // `font` renders text; it must outlive the canvas.
  Canvas(int width, int height, const Font& font);

  int width() const { return width_; }
  int height() const { return height_; }
  // Keeps what fits, fills new area white.
  void resize(int width, int height);
  // The point of the drawing coordinates that lands on pixel (0, 0): every
  // operation below takes coordinates relative to it, so a small canvas can
  // hold any part of a larger picture, hatch pattern included. (0, 0) at
  // creation.
  void setOrigin(int x, int y);
  int originX() const { return originX_; }
  int originY() const { return originY_; }
  const Font& font() const { return *font_; }
  // Pixels x … x + colours.size() - 1 of row y (surface pixels, not drawing
  // coordinates), all on the surface; counted in revision() like any change.
  void writeRow(int y, int x, const Colour* colours, int count);

  void moveTo(int x, int y);
  // From the current position to (x, y), end point excluded.
  void lineTo(int x, int y);
  // Covers min(x1,x2) <= x < max(x1,x2), likewise y; border in the pen,
  // interior in the brush.
  void rectangle(int x1, int y1, int x2, int y2);
  // The ellipse inscribed in the same box as rectangle().
  void ellipse(int x1, int y1, int x2, int y2);
  // Top-left of the character cell at (x, y); opaque background with a solid
  // brush, transparent with a clear one; advances the current position.
  void textOut(int x, int y, std::string_view text);
  void setPixel(int x, int y, Colour colour);
  // Empty for a point outside the surface.
  std::optional<Colour> getPixel(int x, int y) const;
  // One row of pixels, width() entries; y must lie inside.
  const Colour* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  void setPenColour(Colour colour) { penColour_ = colour; }
  void setPenStyle(PenStyle style) { penStyle_ = style; }
  void setBrushColour(Colour colour) { brushColour_ = colour; }
  void setBrushStyle(BrushStyle style) { brushStyle_ = style; }
  void setFontHeight(int height) { fontHeight_ = height; }
  void setFontBold(bool bold) { fontBold_ = bold; }
  void setFontColour(Colour colour) { fontColour_ = colour; }

  Colour penColour() const { return penColour_; }
  PenStyle penStyle() const { return penStyle_; }
  Colour brushColour() const { return brushColour_; }
  BrushStyle brushStyle() const { return brushStyle_; }
  bool fontBold() const { return fontBold_; }
  Colour fontColour() const { return fontColour_; }
  int currentX() const { return currentX_; }
  int currentY() const { return currentY_; }

  // Width in pixels of `text` in the current font.
  int textWidth(std::string_view text) const;

  // Counts every change of a pixel; the window uses it to know when to
  // present the canvas again.
  std::uint64_t revision() const { return revision_; }

 private:
  void plot(std::int64_t x, std::int64_t y, Colour colour);
  // Sets a pixel that lies on the surface.
  void paint(int x, int y, Colour colour) {
    Colour& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    if (pixel != colour) {
      pixel = colour;
      ++revision_;
    }
  }
  // Pixels from … to - 1 of row y, all on the surface, in `colour`.
  void paintRun(int y, int from, int to, Colour colour);
  void drawGlyphs(std::int64_t x, std::int64_t y);
  // Pixels left … right - 1 of row y, clipped: the pen for a border, else
  // the brush in its style.
  void fillSpan(int y, std::int64_t left, std::int64_t right, bool border);

  const Font* font_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
  Colour penColour_ = clBlack;
  PenStyle penStyle_ = PenStyle::Solid;
  Colour brushColour_ = clWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  int fontHeight_ = 14;
  bool fontBold_ = false;
  Colour fontColour_ = clBlack;
  int currentX_ = 0;
  int currentY_ = 0;
  std::uint64_t revision_ = 0;
  int originX_ = 0;
  int originY_ = 0;
  // (originX_ + originY_) mod the hatch spacing: keeps the hatch lines where
  // the whole picture has them.
  int hatchPhase_ = 0;
  // The characters of the text being drawn, kept to save an allocation a text.
  std::vector<const GlyphImage*> glyphs_;
};

}  // namespace zellnetz
