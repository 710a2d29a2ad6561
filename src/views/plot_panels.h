// Drawing one pixel column of each of the plot's panels.
#pragma once

#include <cstdint>
#include <vector>

#include "views/canvas.h"
#include "views/plot_view.h"

namespace zellnetz {

// What every panel's column drawing reads.
struct PlotColumn {
  const PlotLayout& layout;
  const PlotScales& scales;
  PlotData data;
  int x;               // the canvas column
  ColumnSteps held;    // its held steps
  ColumnSteps before;  // the held steps of the column to its left
};

// The grey of a raster bin in which `fired` of `pairs` cell-step pairs
// fired: white for none, black for all, and never lighter than silver for
// one, so no firing is lost in a large bin.
Colour rasterShade(std::uint64_t fired, std::uint64_t pairs);

// The raster column: each row's bin shaded by its firings.
void drawRasterColumn(Canvas& canvas, const PlotColumn& column, std::vector<std::uint32_t>& counts);
// The rate column: the column's mean share and the moving average over
// `window` steps, each joined to the column to the left.
void drawRateColumn(Canvas& canvas, const PlotColumn& column, int window);
// The trace column: each threshold dashed, each trace from its value in the
// column to the left through its lowest and highest value here.
void drawTraceColumn(Canvas& canvas, const PlotColumn& column);

// The y of `value` in a panel whose top stands for `high` and bottom for `low`.
int panelY(const PlotRect& panel, double value, double low, double high);

}  // namespace zellnetz
