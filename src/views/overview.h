// The net view zoomed out: every placed cell a small mark in its state's colour.
#pragma once

#include <cstdint>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"
#include "views/canvas.h"
#include "views/colour.h"
#include "views/overview_layout.h"
#include "views/view_transform.h"

namespace zellnetz {

// Above this many connections the overview leaves the connections out: they
// would cover the marks with grey.
inline constexpr std::size_t kOverviewConnectionLimit = 20'000;

// What an overview is drawn with: the options and edition (net or matrix
// view), the canvas, the transform (scale below 1), the part of the canvas
// the view covers (nothing is drawn outside it) and the net's grid pitch
// (gridPitchOf), which sizes the marks.
struct OverviewFrame {
  const Options& options;
  const Edition& edition;
  Canvas& canvas;
  const ViewTransform& view;
  CanvasRect viewport;
  GridPitch pitch;
};

// A cell's state as the overview shows it: the colours of the rings.
enum class MarkState { Resting, Fired, Refractory };

// The canvas pixels of the cell's mark, within the viewport (may be empty).
CanvasRect overviewMarkRect(const Cell& cell, const OverviewFrame& frame);

// The colour of a resting cell's mark at the potential level `level`
// (0 … 29, as the ring shows it): pale blue at the lowest level, darker
// with every level up to pure blue from level 28 on.
Colour restingShade(std::int32_t level);

// One cell's mark: resting in its shade of blue (restingShade), fired red,
// refractory lime. A mark of at least 5 × 5 pixels with gaps around it
// shows a resting cell's level as a fill in that shade inside a black
// outline. Marks of a grid whose gaps would be narrower than kMinMarkGap
// touch: each covers its cell's share of the grid.
void drawOverviewMark(const Cell& cell, const OverviewFrame& frame, MarkState state,
                      std::int32_t level);

// The whole overview: the viewport wiped white, the connections as thin
// grey lines (net view, up to kOverviewConnectionLimit), the labels of the
// cells where they fit beside the others and the marks, then every mark.
void drawOverview(const Net& net, const OverviewFrame& frame);

}  // namespace zellnetz
