// A zoomed-in or moved net view: the part of the unzoomed picture around what it shows, magnified.
#pragma once

#include <cstdint>
#include <vector>

#include "views/canvas.h"
#include "views/view_transform.h"

namespace zellnetz {

// From scale 1 on, the net view is the unzoomed picture magnified in whole
// pixels. Only the part around what the viewport shows is drawn, on a
// canvas of its own whose origin is that part's corner: the shown part and
// a quarter of its size on every side, so the picture canvas is never
// larger than 1.5 × 1.5 times the viewport. present() copies it onto the
// window's canvas, each picture pixel covering the canvas pixels that map
// to it. A move or zoom that stays within the part drawn is shown from the
// picture without drawing it again, as long as the picture is current.
class MagnifiedView {
 public:
  explicit MagnifiedView(const Font& font);

  // Shows `view` in `viewport` from a fresh picture: the picture canvas
  // takes the part's size and is cleared to white, with the unzoomed drawing
  // state at creation. The caller draws the part, which makes it current.
  void frame(const ViewTransform& view, const CanvasRect& viewport);
  // Shows `view` in `viewport` from the picture as it stands, when it is
  // current and holds all the viewport shows; false (and nothing changed)
  // otherwise.
  bool reframe(const ViewTransform& view, const CanvasRect& viewport);
  // The net was drawn elsewhere (unzoomed or as an overview) or anew: the
  // picture no longer shows it as it is.
  void outdate() { current_ = false; }
  Canvas& picture() { return picture_; }
  const Canvas& picture() const { return picture_; }
  // Copies the picture onto `target`'s viewport, when it changed since the
  // last copy or `always`.
  void present(Canvas& target, bool always = false);

 private:
  // The picture's columns and rows that the viewport's show; false when
  // some lies outside the picture.
  bool map(const ViewTransform& view, const CanvasRect& viewport);

  Canvas picture_;
  bool current_ = false;
  CanvasRect viewport_;
  // For every canvas column and row of the viewport, the picture canvas's
  // column and row it shows.
  std::vector<int> sourceColumn_;
  std::vector<int> sourceRow_;
  std::vector<Colour> line_;
  std::uint64_t presentedRevision_ = 0;
};

}  // namespace zellnetz
