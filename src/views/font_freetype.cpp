// Rendering the font's glyphs with FreeType, found through fontconfig.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "views/font.h"
#include "views/font_charset.h"

namespace zellnetz {

namespace {

// One face at one cell height, with the row of the baseline in the cell.
struct SizedFace {
  int baseline = 0;
  std::array<std::optional<GlyphImage>, 256> glyphs;
};

class FreeTypeFace {
 public:
  FreeTypeFace(FT_Face face) : face_(face) {}
  ~FreeTypeFace() { FT_Done_Face(face_); }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  const GlyphImage& glyph(unsigned char byte, int cellHeight) const {
    SizedFace& sized = sizedFace(cellHeight);
    std::optional<GlyphImage>& slot = sized.glyphs[byte];
    if (!slot) slot = renderGlyph(byte, cellHeight, sized.baseline);
    return *slot;
  }

 private:
  SizedFace& sizedFace(int cellHeight) const {
    // Texts come one character at a time in the same height.
    if (lastSized_ != nullptr && lastHeight_ == cellHeight) return *lastSized_;
    auto found = sizes_.find(cellHeight);
    if (found == sizes_.end()) {
      SizedFace& sized = sizes_[cellHeight];
      const long pixelSize = selectSize(cellHeight);
      const long unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 1;
      sized.baseline =
          static_cast<int>((face_->ascender * pixelSize + unitsPerEm / 2) / unitsPerEm);
      found = sizes_.find(cellHeight);
    }
    lastHeight_ = cellHeight;
    lastSized_ = &found->second;
    return found->second;
  }

  // The pixel size at which the font's ascender plus descender (in font
  // units, unrounded) is as close to the cell height as it gets from below.
  // For DejaVu Sans at a 14-pixel cell that is 12 pixels per em, with the
  // ascender at 11.1 and the descender at 2.8 pixels: the baseline lies at
  // row 11 and descenders end in row 13. Accents on a few capitals (Å, É)
  // reach one row above the cell; they are drawn there, not cut.
  long selectSize(int cellHeight) const {
    const long unitsHigh = static_cast<long>(face_->ascender) - face_->descender;
    long pixelSize = unitsHigh > 0 ? cellHeight * static_cast<long>(face_->units_per_EM) / unitsHigh
                                   : cellHeight;
    if (pixelSize < 1) pixelSize = 1;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    selectedHeight_ = cellHeight;
    return pixelSize;
  }

  GlyphImage renderGlyph(unsigned char byte, int cellHeight, int baseline) const {
    if (selectedHeight_ != cellHeight) selectSize(cellHeight);
    GlyphImage glyph;
    const FT_UInt index = FT_Get_Char_Index(face_, codePointOfByte(byte));
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        if (bits[col / 8] & (0x80 >> (col % 8))) {
          glyph.pixels.emplace_back(slot->bitmap_left + static_cast<int>(col),
                                    baseline + static_cast<int>(row) - slot->bitmap_top);
        }
      }
    }
    setInkBox(glyph);
    return glyph;
  }

  static void setInkBox(GlyphImage& glyph) {
    if (glyph.pixels.empty()) return;
    glyph.inkLeft = glyph.inkRight = glyph.pixels.front().first;
    glyph.inkTop = glyph.inkBottom = glyph.pixels.front().second;
    for (const auto& [x, y] : glyph.pixels) {
      glyph.inkLeft = std::min(glyph.inkLeft, x);
      glyph.inkRight = std::max(glyph.inkRight, x);
      glyph.inkTop = std::min(glyph.inkTop, y);
      glyph.inkBottom = std::max(glyph.inkBottom, y);
    }
    ++glyph.inkRight;
    ++glyph.inkBottom;
  }

  FT_Face face_;
  // Rendered glyphs are kept per cell height; the program uses one height.
  mutable std::map<int, SizedFace> sizes_;
  mutable int selectedHeight_ = 0;
  mutable int lastHeight_ = 0;
  mutable SizedFace* lastSized_ = nullptr;
};

// The file of the best match for `pattern` (a fontconfig name), if any.
std::optional<std::string> findFontFile(const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted == nullptr) return std::nullopt;
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  std::optional<std::string> file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  return file;
}

class FreeTypeFont final : public Font {
 public:
  FreeTypeFont(FT_Library library) : library_(library) {}
  ~FreeTypeFont() override {
    regular_.reset();
    bold_.reset();
    FT_Done_FreeType(library_);
  }

  // Opens the regular and the bold face; false with a message otherwise.
  bool open(std::string& error) {
    regular_ = openFace("DejaVu Sans:style=Book", error);
    if (!regular_) return false;
    bold_ = openFace("DejaVu Sans:style=Bold", error);
    return bold_ != nullptr;
  }

  const GlyphImage& glyph(unsigned char byte, int cellHeight, bool bold) const override {
    return (bold ? *bold_ : *regular_).glyph(byte, cellHeight);
  }

  void glyphsOf(std::string_view text, int cellHeight, bool bold,
                std::vector<const GlyphImage*>& glyphs) const override {
    const FreeTypeFace& face = bold ? *bold_ : *regular_;
    glyphs.clear();
    for (const char c : text)
      glyphs.push_back(&face.glyph(static_cast<unsigned char>(c), cellHeight));
  }

 private:
  std::unique_ptr<FreeTypeFace> openFace(const char* pattern, std::string& error) {
    const std::optional<std::string> file = findFontFile(pattern);
    if (!file) {
      error = std::string("fontconfig finds no font for \"") + pattern + "\"";
      return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file->c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
      if (face != nullptr) FT_Done_Face(face);
      error = "cannot open the font file " + *file;
      return nullptr;
    }
    return std::make_unique<FreeTypeFace>(face);
  }

  FT_Library library_;
  std::unique_ptr<FreeTypeFace> regular_;
  std::unique_ptr<FreeTypeFace> bold_;
};

}  // namespace

std::unique_ptr<Font> Font::load(std::string& error) {
  if (!FcInit()) {
    error = "fontconfig cannot be initialised";
    return nullptr;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType cannot be initialised";
    return nullptr;
  }
  auto font = std::make_unique<FreeTypeFont>(library);
  if (!font->open(error)) return nullptr;
  return font;
}

}  // namespace zellnetz
