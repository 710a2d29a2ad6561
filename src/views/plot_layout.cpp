// Dividing the plot canvas among header, panels and time axis.
#include "views/plot_layout.h"

#include <algorithm>

namespace zellnetz {

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kAxisHeight = 22;
constexpr int kGap = 10;
constexpr int kMarginRight = 10;

}  // namespace

PlotLayout plotLayout(int width, int height) {
  const int left = std::min(kPlotMarginLeft, std::max(width - 1 - kMarginRight, 0));
  const int right = std::max(width - kMarginRight, left + 1);
  const int top = kHeaderHeight;
  const int panels = std::max(height - top - kAxisHeight - 2 * kGap, 3);
  const int rasterHeight = std::max(panels * 11 / 20, 1);
  const int rateHeight = std::max(panels / 5, 1);
  const int traceHeight = std::max(panels - rasterHeight - rateHeight, 1);

  PlotLayout layout;
  // The frame of the raster lies on the row above it.
  layout.header = {0, 0, width, kHeaderHeight - 1};
  layout.raster = {left, top, right, top + rasterHeight};
  layout.rate = {left, layout.raster.bottom + kGap, right,
                 layout.raster.bottom + kGap + rateHeight};
  layout.traces = {left, layout.rate.bottom + kGap, right, layout.rate.bottom + kGap + traceHeight};
  layout.timeAxis = {left, layout.traces.bottom + 1, right, layout.traces.bottom + 1 + kAxisHeight};
  return layout;
}

}  // namespace zellnetz
