// Where the plot window's header, panels and time axis lie on its canvas.
#pragma once

namespace zellnetz {

// Pixels left <= x < right, top <= y < bottom.
struct PlotRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The three panels share their columns (plotLeft … plotRight - 1); the
// labels stand in the margin left of them, the step numbers below.
struct PlotLayout {
  PlotRect header;
  PlotRect raster;
  PlotRect rate;
  PlotRect traces;
  PlotRect timeAxis;

  int columns() const { return raster.width(); }
};

inline constexpr int kPlotTextHeight = 14;
inline constexpr int kPlotMarginLeft = 130;

// The layout of a canvas `width` × `height`: the raster takes about half
// the height, the rate a fifth, the traces the rest. Every panel is at
// least one pixel high and wide, however small the canvas.
PlotLayout plotLayout(int width, int height);

}  // namespace zellnetz
