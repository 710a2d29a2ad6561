#include "views/step_display.h"

#include <cmath>

#include "views/matrix_view.h"
#include "views/net_view.h"
#include "views/primitives.h"
#include "views/trace_view.h"

namespace zellnetz {

namespace {

enum class CellClass { Fired, Refractory, Resting };

CellClass classify(const Cell& cell) {
  if (cell.refractoryCount <= 0) return CellClass::Resting;
  return cell.refractoryCount == cell.refractoryPeriod ? CellClass::Fired : CellClass::Refractory;
}

// Radius of the weight glyph's fill.
constexpr int kWeightFillRadius = 6;

// What the options draw during a step. With "m" and "v"/"V" together a
// fired or refractory cell gets both its block and its net-view glyph, and
// option "V" still draws the weight glyphs; only a resting cell is drawn in
// one view, the matrix view.
struct Views {
  bool matrix;
  bool net;
  bool weights;

  Views(const Options& options, const Edition& edition)
      : matrix(options.matrixView && edition.hasMatrixView),
        net(options.anyNetView()),
        weights(options.netViewWeights) {}
};

// Centre of a grid position in the net view, in 64 bits: rows and columns
// come from the net file and may be far off the window.
std::int64_t centreX(const Cell& cell) { return std::int64_t{cell.col} * 8 + 10; }
std::int64_t centreY(const Cell& cell) { return std::int64_t{cell.row} * 18 + netViewTop; }

// Midpoints far outside the window are clamped; a radius-6 glyph there is
// off the window either way.
int midpoint(std::int64_t a, std::int64_t b) {
  constexpr double kLimit = double{1 << 24};
  const double mid = std::trunc(static_cast<double>(a + b) / 2.0);
  return static_cast<int>(mid < -kLimit ? -kLimit : mid > kLimit ? kLimit : mid);
}

// Weight glyphs of the cell's outgoing connections whose level changed.
void drawChangedWeightGlyphs(Net& net, std::size_t index, Canvas& canvas) {
  const Cell& cell = net.cells()[index];
  if (cell.row == kUnsetInt) return;
  for (Connection& connection : net.outputsForDrawing(index)) {
    if (connection.target == kNoCell) continue;
    const Cell& target = net.cells()[static_cast<std::size_t>(connection.target)];
    if (target.col == kUnsetInt) continue;
    if (target.row == cell.row && target.col == cell.col) continue;
    if (!(connection.weight >= 0)) continue;
    const std::int32_t level = weightLevel(connection.weight, target);
    if (level != connection.drawnLevel) {
      fillLevel(canvas, midpoint(centreX(cell), centreX(target)),
                midpoint(centreY(cell), centreY(target)), level, kWeightFillRadius,
                connection.drawnLevel, clRed);
    }
    connection.drawnLevel = level;
  }
}

FileStatus showFired(Net& net, std::size_t index, const Options& options, const Edition& edition,
                     const Views& views, Canvas& canvas, TraceState& trace, LogState& log,
                     std::int32_t timeStep) {
  const Cell& cell = net.cells()[index];
  if (views.weights && edition.weightGlyphsForEveryClass) {
    drawChangedWeightGlyphs(net, index, canvas);
  }
  const bool placed = cell.col != kUnsetInt;
  if (views.net && placed) drawFiringGlyph(canvas, cell);
  if (views.matrix && placed) drawMatrixInterior(canvas, cell, options.matrixBlockSize, clRed);
  return traceFiredCell(cell, options, edition, canvas, trace, log, timeStep);
}

FileStatus showRefractory(Net& net, std::size_t index, const Options& options,
                          const Edition& edition, const Views& views, Canvas& canvas,
                          TraceState& trace, LogState& log) {
  const Cell& cell = net.cells()[index];
  if (views.weights && edition.weightGlyphsForEveryClass) {
    drawChangedWeightGlyphs(net, index, canvas);
  }
  const bool placed = cell.col != kUnsetInt;
  if (views.net && placed) drawRefractoryGlyph(canvas, cell);
  if (views.matrix && placed) drawMatrixInterior(canvas, cell, options.matrixBlockSize, clLime);
  return traceRefractoryCell(cell, options, edition, canvas, trace, log);
}

FileStatus showResting(Net& net, std::size_t index, const Options& options, const Edition& edition,
                       const Views& views, Canvas& canvas, TraceState& trace, LogState& log) {
  Cell& cell = net.cells()[index];
  if (auto error = traceRestingCell(cell, options, edition, canvas, trace, log)) return error;
  if (views.weights) drawChangedWeightGlyphs(net, index, canvas);
  if (!views.net && !views.matrix) return std::nullopt;

  const std::int32_t level = potentialLevel(cell);
  if (cell.col != kUnsetInt) {
    if (views.matrix) {
      drawMatrixRestingBlock(canvas, cell, options.matrixBlockSize);
    } else {
      drawRestingGlyph(canvas, cell, cell.drawnLevel, level);
      drawCellLabel(canvas, cell, edition);
    }
  }
  cell.drawnLevel = level;
  return std::nullopt;
}

}  // namespace

FileStatus showStep(Net& net, const Options& options, const Edition& edition, Canvas& canvas,
                    TraceState& trace, LogState& log, std::int32_t timeStep) {
  const Views views(options, edition);
  trace.cellIndex = 1;
  for (std::size_t index = 0; index < net.cellCount(); ++index) {
    FileStatus status;
    switch (classify(net.cells()[index])) {
      case CellClass::Fired:
        status = showFired(net, index, options, edition, views, canvas, trace, log, timeStep);
        break;
      case CellClass::Refractory:
        status = showRefractory(net, index, options, edition, views, canvas, trace, log);
        break;
      case CellClass::Resting:
        status = showResting(net, index, options, edition, views, canvas, trace, log);
        break;
    }
    if (status) return status;
    trace.cellIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(trace.cellIndex) + 1u);
  }
  return std::nullopt;
}

}  // namespace zellnetz
