// The scroll bars of the net view: their ranges from the net's extent, and the view a bar asks for.
#pragma once

#include "views/view_transform.h"

namespace zellnetz {

enum class ScrollDirection { Horizontal, Vertical };

// One scroll bar in canvas pixels of the current scale: `value` is where the
// view's left (top) edge lies, `page` the view's width (height). The range
// reaches from the net's first to its last pixel and always holds the
// value, so a view moved past the net keeps its place on the bar.
struct ScrollAxis {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int value = 0;
  // Some cell's centre lies outside the view along this axis: the net is
  // larger than the window, or moved partly out of it.
  bool needed = false;

  friend bool operator==(const ScrollAxis&, const ScrollAxis&) = default;
};

struct ViewScroll {
  ScrollAxis horizontal;
  ScrollAxis vertical;
};

// Where the net lies in the unzoomed picture: all it draws (rings or
// blocks), and the centres of its cells (the middle of the state glyphs).
struct NetBoxes {
  PictureBox drawn;
  PictureBox centres;
};

// The scroll bars for `view` in `viewport`; neither is needed when no cell
// is placed (`net.drawn` empty).
ViewScroll viewScroll(const NetBoxes& net, const ViewTransform& view, const CanvasRect& viewport);

// `view` moved so that a bar of `direction` stands at `value`; the other
// axis stays exactly where it is.
ViewTransform scrolledTo(const ViewTransform& view, const CanvasRect& viewport,
                         ScrollDirection direction, int value);

}  // namespace zellnetz
