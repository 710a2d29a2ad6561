// The plot of a run over time: spike raster, firing rate and potential traces on a canvas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/net.h"
#include "views/canvas.h"
#include "views/plot_bins.h"
#include "views/plot_history.h"
#include "views/plot_layout.h"
#include "views/plot_time_axis.h"

namespace zellnetz {

// What the plot shows: the history and the net it was recorded from (for
// names and places).
struct PlotData {
  const PlotHistory& history;
  const Net& net;

  // The history belongs to this net (a failed load can leave them apart).
  bool consistent() const { return history.cellCount() == net.cellCount(); }
};

// The raster's rows: the cells in list order, or by the net's rows and
// columns (cells without a place last, in list order).
enum class RasterOrder { List, Grid };

// The trace colours, one per chosen cell in the order chosen.
Colour traceColour(std::size_t trace);

// What lies under a point of the plot.
struct PlotHit {
  enum class Panel { None, Raster, Rate, Traces };
  Panel panel = Panel::None;
  std::optional<std::uint64_t> seq;    // the first held step of the column
  std::optional<std::uint32_t> cell;   // the cell of the row (raster) or trace
  std::optional<std::uint32_t> fired;  // a cell that fired under the point
  std::string text;                    // the tooltip, empty where none
};

// The scales a whole drawing fixes, which drawing new steps keeps.
struct PlotScales {
  AxisBins cellRows;                        // cells by order slot → raster rows
  std::vector<std::uint32_t> rowBinOfCell;  // by list index
  std::vector<std::uint32_t> cellAtSlot;    // the order
  std::vector<std::uint32_t> slotOfCell;    // its inverse, by list index
  double rateTop = 1.0;                     // percent at the top of the rate panel
  double traceLow = -1.0;                   // at the bottom of the trace panel
  double traceHigh = 1.0;                   // at its top
  double valuesLow = 0.0;                   // the lowest threshold or value that set them
  double valuesHigh = 0.0;                  // the highest
};

// Draws the plot and keeps where it stands in time. While a run goes on,
// update() draws only the columns that the new steps touch; whatever moves
// the picture (the first drawing, a new net, a zoom, a scale that the new
// values outgrow) draws it whole. Both give the same pixels.
class PlotView {
 public:
  // The whole run in view, kept as it grows (Ctrl+0); so it starts.
  void fit();
  bool fitted() const { return fitted_; }
  // Wheel notches in (> 0) or out around the canvas column x.
  void zoomAt(int notches, int x);
  // A drag by dx canvas pixels.
  void panBy(int dx);
  void setOrder(RasterOrder order);
  RasterOrder order() const { return order_; }
  // The moving average's window in steps (at least 1).
  void setRateWindow(int steps);
  int rateWindow() const { return rateWindow_; }
  // The next update draws everything (a new trace, a resized canvas).
  void invalidate() { stale_ = true; }

  // Draws everything anew on the whole canvas.
  void draw(Canvas& canvas, PlotData data);
  // Draws what came since the last drawing on the same canvas.
  void update(Canvas& canvas, PlotData data);

  PlotHit hitAt(int x, int y, PlotData data) const;
  const PlotLayout& layout() const { return layout_; }
  const PlotTimeAxis& timeAxis() const { return axis_; }

 private:
  void placeInTime(PlotData data);
  void fixScales(PlotData data);
  void drawColumn(Canvas& canvas, PlotData data, int column);
  // Whether steps from `from` on stay within the scales.
  bool withinScales(PlotData data, std::uint64_t from) const;

  PlotLayout layout_;
  PlotTimeAxis axis_;
  PlotScales scales_;
  bool fitted_ = true;
  bool following_ = true;
  RasterOrder order_ = RasterOrder::List;
  int rateWindow_ = 10;
  bool stale_ = true;
  std::uint64_t drawnGeneration_ = 0;
  std::uint64_t drawnEnd_ = 0;
  std::uint64_t drawnBegin_ = 0;
  std::size_t drawnTraces_ = 0;
  int drawnWidth_ = 0;
  int drawnHeight_ = 0;
  std::vector<std::uint32_t> binCounts_;  // scratch of one raster column
};

}  // namespace zellnetz
