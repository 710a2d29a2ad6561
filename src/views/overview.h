// The net view zoomed out: every placed cell a small mark in its state's colour.
#pragma once

#include <cstdint>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"
#include "views/canvas.h"
#include "views/view_transform.h"

namespace zellnetz {

// Above this many connections the overview leaves the connections out: they
// would cover the marks with grey.
inline constexpr std::size_t kOverviewConnectionLimit = 20'000;

// What an overview is drawn with: the options and edition (net or matrix
// view), the canvas, the transform (scale below 1) and the part of the
// canvas the view covers; nothing is drawn outside it.
struct OverviewFrame {
  const Options& options;
  const Edition& edition;
  Canvas& canvas;
  const ViewTransform& view;
  CanvasRect viewport;
};

// A cell's state as the overview shows it: the colours of the rings.
enum class MarkState { Resting, Fired, Refractory };

// The canvas pixels of the cell's mark, within the viewport (may be empty).
CanvasRect overviewMarkRect(const Cell& cell, const OverviewFrame& frame);

// One cell's mark: resting in blue (a large mark fills up to the potential
// level, `level` of 0 … 29 as the ring shows it), fired red, refractory lime.
void drawOverviewMark(const Cell& cell, const OverviewFrame& frame, MarkState state,
                      std::int32_t level);

// The whole overview: the viewport wiped white, the connections as thin
// grey lines (net view, up to kOverviewConnectionLimit), the labels of the
// cells where they fit beside the others and the marks, then every mark.
void drawOverview(const Net& net, const OverviewFrame& frame);

}  // namespace zellnetz
