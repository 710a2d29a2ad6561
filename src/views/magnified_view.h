// A zoomed-in or moved net view: the part of the unzoomed picture it shows, magnified.
#pragma once

#include <cstdint>
#include <vector>

#include "views/canvas.h"
#include "views/view_transform.h"

namespace zellnetz {

// From scale 1 on, the net view is the unzoomed picture magnified in whole
// pixels. Only the part the viewport shows is drawn, on a canvas of its own
// whose origin is that part's corner; present() copies it onto the window's
// canvas, each picture pixel covering the canvas pixels that map to it. The
// picture canvas is never larger than the viewport.
class MagnifiedView {
 public:
  explicit MagnifiedView(const Font& font);

  // Shows `view` in `viewport`: the picture canvas takes the part's size and
  // is cleared to white, with the unzoomed drawing state at creation.
  void frame(const ViewTransform& view, const PixelRect& viewport);
  Canvas& picture() { return picture_; }
  const Canvas& picture() const { return picture_; }
  // Copies the picture onto `target`'s viewport, when it changed since the
  // last copy or `always`.
  void present(Canvas& target, bool always = false);

 private:
  Canvas picture_;
  PixelRect viewport_;
  // For every canvas column and row of the viewport, the picture canvas's
  // column and row it shows.
  std::vector<int> sourceColumn_;
  std::vector<int> sourceRow_;
  std::vector<Colour> line_;
  std::uint64_t presentedRevision_ = 0;
};

}  // namespace zellnetz
