// The legend of the views: every glyph and colour, drawn by the views' own routines.
#pragma once

#include <span>
#include <string_view>

#include "base/edition.h"
#include "views/canvas.h"

namespace zellnetz {

// One picture of the legend and what it means (German).
struct LegendEntry {
  std::string_view name;  // short English name, for file names
  std::string_view group;
  std::string_view meaning;
  int width;
  int height;
  void (*draw)(Canvas& canvas, const Edition& edition);
  bool fullEditionOnly = false;

  bool shownIn(const Edition& edition) const { return !fullEditionOnly || edition.hasMatrixView; }
};

// In the order the help lists them, grouped by view.
std::span<const LegendEntry> legendEntries();

// The entry's picture on a white canvas of its size.
Canvas drawLegendPicture(const LegendEntry& entry, const Edition& edition, const Font& font);

}  // namespace zellnetz
