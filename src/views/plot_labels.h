// The plot's texts: header, the labels in the left margin and the step numbers.
#pragma once

#include <cstdint>
#include <string>

#include "views/canvas.h"
#include "views/plot_view.h"

namespace zellnetz {

// A number as the labels write it: German decimal comma, up to `decimals`
// decimals with trailing zeros dropped.
std::string plotNumber(double value, int decimals);

// The line above the panels: the steps shown, the cells, and whether the
// oldest steps were dropped for the memory budget.
std::string plotHeaderText(PlotData data);
void drawPlotHeader(Canvas& canvas, const PlotLayout& layout, PlotData data);

// The margin left of the panels: cell names where they fit, the rate's
// scale, the trace cells in their colours with the potential scale.
void drawPlotMargin(Canvas& canvas, const PlotLayout& layout, const PlotScales& scales,
                    PlotData data);

// The tick and step number of every label step in the canvas column x.
void drawTimeTick(Canvas& canvas, const PlotLayout& layout, const PlotTimeAxis& axis, int x,
                  PlotData data);

}  // namespace zellnetz
