// Drawing the net view and the glyphs of its cells and connections.
#include "views/net_view.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "views/matrix_view.h"
#include "views/net_view_geometry.h"
#include "views/primitives.h"

namespace zellnetz {

namespace {

constexpr int kStateRadius = 14;
constexpr int kFullStateLevel = 2 * kStateRadius;
constexpr int kWeightFillRadius = 6;
constexpr int kLabelLeftOfColumn = 6;
constexpr int kLabelShiftPerCharacter = 2;
constexpr int kLabelAboveCentre = 8;

// A level computed in real arithmetic, truncated toward zero. NaN shows as
// level 0; everything else is clamped into 0 … 2r + 1 of the glyph's disc
// before the conversion, so no value overflows the integer.
std::int32_t clampedLevel(double level, int radius) {
  if (std::isnan(level)) return 0;
  const double top = 2.0 * radius + 1.0;
  if (level < 0.0) return 0;
  if (level > top) return static_cast<std::int32_t>(top);
  return static_cast<std::int32_t>(std::trunc(level));
}

bool samePlace(const Cell& a, const Cell& b) { return a.row == b.row && a.col == b.col; }

// The connection's target, or null for a connection without one.
const Cell* targetOf(const Net& net, std::uint32_t connection) {
  const std::int32_t target = net.target(connection);
  if (target < 0 || static_cast<std::size_t>(target) >= net.cellCount()) return nullptr;
  return &net.cell(static_cast<std::size_t>(target));
}

void drawSelfLoop(Canvas& canvas, const Cell& cell) {
  canvas.setBrushStyle(BrushStyle::Clear);
  drawCircle(canvas, clampedPosition(std::int64_t{cellCentreX(cell)} + kSelfLoopRight),
             clampedPosition(std::int64_t{cellCentreY(cell)} - kSelfLoopUp), kSelfLoopRadius);
  canvas.setBrushStyle(BrushStyle::Solid);
}

// A connection's line: from the owner's centre over the midpoint to the
// target's centre.
struct ConnectionLine {
  int cx;
  int cy;
  int mx;
  int my;
  int tx;
  int ty;
};

// The owner's half solid, the target's half dotted.
void drawConnectionLine(Canvas& canvas, const ConnectionLine& line) {
  canvas.moveTo(line.cx, line.cy);
  canvas.setPenStyle(PenStyle::Solid);
  canvas.lineTo(line.mx, line.my);
  canvas.setPenStyle(PenStyle::Dot);
  canvas.lineTo(line.tx, line.ty);
  canvas.setPenStyle(PenStyle::Solid);
}

// How the connection pass shows weights: which weight and from which level.
struct WeightDisplay {
  bool initial;         // the start-up drawing: the weight, from the drawn level
  bool currentWeights;  // option "V": the weight in the repaint too
};

// One connection between two placed cells.
struct ConnectionGlyph {
  const Cell& cell;
  const Cell& target;
  double weight;
  double initialWeight;
  std::int32_t& drawnLevel;
};

void drawConnection(const ConnectionGlyph& glyph, const ViewSettings& view, WeightDisplay display) {
  Canvas& canvas = view.canvas;
  const Cell& cell = glyph.cell;
  const Cell& target = glyph.target;
  if (samePlace(cell, target)) {
    drawSelfLoop(canvas, cell);
    return;
  }
  const int cx = cellCentreX(cell);
  const int cy = cellCentreY(cell);
  const int tx = cellCentreX(target);
  const int ty = cellCentreY(target);
  const int mx = connectionMidpoint(cx, tx);
  const int my = connectionMidpoint(cy, ty);
  drawConnectionLine(canvas, {cx, cy, mx, my, tx, ty});
  if (!(glyph.weight >= 0)) {
    drawNegativeWeightMark(canvas, mx, my, view.edition);
    return;
  }
  const bool showCurrent = display.initial || display.currentWeights;
  const double shown = showCurrent ? glyph.weight : glyph.initialWeight;
  const std::int32_t level = weightLevel(shown, target);
  drawWeightGlyph(canvas, mx, my, display.initial ? glyph.drawnLevel : 0, level);
  glyph.drawnLevel = level;
}

// Walks the cells with a row and their connections to targets with a row,
// in list order; connections without a target are skipped.
void connectionPass(const Net& net, const ViewSettings& view, DrawnLevels& levels,
                    WeightDisplay display) {
  const std::span<std::int32_t> drawnLevels = levels.connectionLevels(net);
  for (std::size_t index = 0; index < net.cellCount(); ++index) {
    const Cell& cell = net.cell(index);
    if (cell.row == kUnsetInt) continue;
    const ConnectionRange range = net.outputs(index);
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const Cell* target = targetOf(net, k);
      if (target == nullptr || target->row == kUnsetInt) continue;
      drawConnection({cell, *target, net.weight(k), net.initialWeight(k), drawnLevels[k]}, view,
                     display);
    }
  }
}

void drawStateGlyph(Canvas& canvas, const Cell& cell, const Edition& edition) {
  if (cell.refractoryCount <= 0) {
    drawRestingGlyph(canvas, cell, 0, potentialLevel(cell));
    drawCellLabel(canvas, cell, edition);
  } else if (cell.refractoryCount == cell.refractoryPeriod) {
    drawFiringGlyph(canvas, cell);
  } else {
    drawRefractoryGlyph(canvas, cell);
  }
}

bool showsMatrix(const Options& options, const Edition& edition) {
  return NetViewGeometry::of(options, edition).showsMatrix();
}

}  // namespace

// The label starts left of the centre by two pixels per character and sits
// half a text line above it.
int cellLabelX(const Cell& cell) {
  const auto length = static_cast<std::int64_t>(cell.name.size());
  return clampedPosition(std::int64_t{cell.col} * kColumnPitch + kLabelLeftOfColumn -
                         kLabelShiftPerCharacter * length);
}

int cellLabelY(const Cell& cell) {
  return clampedPosition(std::int64_t{cellCentreY(cell)} - kLabelAboveCentre);
}

// P = Trunc(28 · (p + 2) / threshold) with p the potential held within
// 0 … threshold. Values the formula cannot show are clamped (see
// clampedLevel): a threshold of 0 divides to +inf and shows the full disc, a
// negative threshold (an unset one is -1) gives a negative level and an
// empty disc, and a NaN potential or threshold shows as empty.
std::int32_t potentialLevel(const Cell& cell) {
  double p = cell.potential;
  if (p < 0) p = 0;
  if (p > cell.threshold) p = cell.threshold;
  return clampedLevel(kFullStateLevel * (p + 2) / cell.threshold, kStateRadius);
}

// W = Trunc(12.2 · w / threshold) with w held at most at the target's
// threshold. A negative shown weight (an initial weight below 0 while the
// weight is not) gives an empty disc; a threshold of 0 makes 0 / 0 or
// -w / 0, which show as empty too.
std::int32_t weightLevel(double shownWeight, const Cell& target) {
  return weightLevel(shownWeight, target.threshold);
}

std::int32_t weightLevel(double shownWeight, double targetThreshold) {
  double w = shownWeight;
  if (w > targetThreshold) w = targetThreshold;
  return clampedLevel(12.2 * w / targetThreshold, kWeightFillRadius);
}

void drawCellRing(Canvas& canvas, const Cell& cell) {
  canvas.setPenColour(clBlack);
  drawCircle(canvas, cellCentreX(cell), cellCentreY(cell), kRingRadius);
}

void drawCellLabel(Canvas& canvas, const Cell& cell, const Edition& edition) {
  if (edition.bold) canvas.setFontBold(true);
  canvas.textOut(cellLabelX(cell), cellLabelY(cell), cell.name);
}

void drawRestingGlyph(Canvas& canvas, const Cell& cell, std::int32_t fromLevel,
                      std::int32_t toLevel) {
  fillLevel(canvas,
            {cellCentreX(cell), cellCentreY(cell), toLevel, kStateRadius, fromLevel, clBlue});
}

void drawFiringGlyph(Canvas& canvas, const Cell& cell) {
  fillLevel(canvas,
            {cellCentreX(cell), cellCentreY(cell), kFullStateLevel, kStateRadius, 0, clRed});
}

void drawRefractoryGlyph(Canvas& canvas, const Cell& cell) {
  const int cx = cellCentreX(cell);
  const int cy = cellCentreY(cell);
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
  drawCircle(canvas, cx, cy, kStateRadius);
  canvas.setBrushStyle(BrushStyle::BDiagonal);
  canvas.setBrushColour(clLime);
  canvas.setPenColour(clLime);
  drawCircle(canvas, cx, cy, kStateRadius);
  canvas.setBrushStyle(BrushStyle::Solid);
  canvas.setBrushColour(clWhite);
  canvas.setPenColour(clBlack);
}

void drawWeightGlyph(Canvas& canvas, int mx, int my, std::int32_t fromLevel, std::int32_t toLevel) {
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
  drawCircle(canvas, mx, my, kWeightRingRadius);
  fillLevel(canvas, {mx, my, toLevel, kWeightFillRadius, fromLevel, clRed});
  canvas.setPenColour(clBlack);
}

void redrawWeightFill(Canvas& canvas, int mx, int my, std::int32_t fromLevel,
                      std::int32_t toLevel) {
  fillLevel(canvas, {mx, my, toLevel, kWeightFillRadius, fromLevel, clRed});
}

void drawNegativeWeightMark(Canvas& canvas, int mx, int my, const Edition& edition) {
  if (edition.bold) canvas.setFontBold(true);
  canvas.textOut(mx, my, "n");
}

void drawNetViewInitial(const Net& net, const ViewSettings& view, DrawnLevels& levels) {
  const auto& [options, edition, canvas] = view;
  canvas.setPenColour(clBlack);
  const bool matrix = showsMatrix(options, edition);
  if (!matrix) connectionPass(net, view, levels, {.initial = true, .currentWeights = true});
  for (const Cell& cell : net.cells()) {
    if (cell.col == kUnsetInt) continue;
    if (matrix) {
      drawMatrixGridEdges(canvas, cell, options.matrixBlockSize, false);
    } else {
      drawCircle(canvas, cellCentreX(cell), cellCentreY(cell), kRingRadius);
      drawCellLabel(canvas, cell, edition);
    }
  }
}

void drawNetView(const Net& net, const ViewSettings& view, DrawnLevels& levels, bool onClick) {
  const auto& [options, edition, canvas] = view;
  canvas.setPenColour(clBlack);
  const bool matrix = showsMatrix(options, edition);
  if (!matrix) {
    connectionPass(net, view, levels, {.initial = false, .currentWeights = options.netViewWeights});
  }
  for (const Cell& cell : net.cells()) {
    if (cell.col == kUnsetInt) continue;
    canvas.setPenColour(clBlack);
    if (matrix) {
      drawMatrixGridEdges(canvas, cell, options.matrixBlockSize, onClick);
    } else {
      drawCellRing(canvas, cell);
    }
    canvas.setPenColour(clBlack);
    canvas.setBrushColour(clWhite);
    if (matrix) {
      drawMatrixBlock(canvas, cell, options.matrixBlockSize);
    } else {
      drawStateGlyph(canvas, cell, edition);
    }
  }
}

}  // namespace zellnetz
