// Drawing the overview: marks, thin connections and the labels that fit.
#include "views/overview.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "views/net_extent.h"
#include "views/net_view.h"

namespace zellnetz {

namespace {

// A ring mark is three quarters of the state glyph wide, so that the marks
// of cells one ring apart stay apart; a matrix block keeps its full size.
constexpr double kRingMarkShare = 0.75;
// From this side on a resting mark shows its level inside a black outline.
constexpr int kLevelMarkSide = 5;
constexpr std::int32_t kFullLevel = 28;
// Below this scale no label can fit between the marks of a grid.
constexpr double kLabelScale = 0.2;
constexpr int kLabelHeight = 14;
// The label grid's cell in canvas pixels.
constexpr int kGridCell = 4;

bool showsMatrix(const OverviewFrame& frame) {
  return frame.options.matrixView && frame.edition.hasMatrixView;
}

int canvasPixel(double value) {
  constexpr double kLimit = 1e9;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::floor(std::clamp(value, -kLimit, kLimit)));
}

CanvasRect clippedTo(const CanvasRect& rect, const CanvasRect& bounds) {
  const int left = std::max(rect.left, bounds.left);
  const int top = std::max(rect.top, bounds.top);
  const int right = std::min(rect.right(), bounds.right());
  const int bottom = std::min(rect.bottom(), bounds.bottom());
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The mark's axes at the frame's scale.
MarkAxes axesOf(const PictureBox& box, const OverviewFrame& frame) {
  const double share = showsMatrix(frame) ? 1.0 : kRingMarkShare;
  return markAxes(frame.pitch, (box.right - box.left) * share, (box.bottom - box.top) * share,
                  frame.view);
}

// The mark before clipping.
CanvasRect markRect(const Cell& cell, const OverviewFrame& frame) {
  const PictureBox box = cellPictureBox(cell, frame.options, frame.edition);
  const MarkAxes axes = axesOf(box, frame);
  const MarkAxis::Span x = axes.x.span((box.left + box.right) / 2.0);
  const MarkAxis::Span y = axes.y.span((box.top + box.bottom) / 2.0);
  return {x.first, y.first, x.end - x.first, y.end - y.first};
}

// Whether the cell's mark shows its level inside an outline: only when
// every mark is large enough (a mark one pixel wider than its neighbours
// looks the same) and apart from its neighbours, whose outlines would
// otherwise form a black grid.
bool showsLevel(const Cell& cell, const OverviewFrame& frame) {
  const MarkAxes axes = axesOf(cellPictureBox(cell, frame.options, frame.edition), frame);
  return axes.x.separated() && axes.y.separated() && axes.x.narrowest() >= kLevelMarkSide &&
         axes.y.narrowest() >= kLevelMarkSide;
}

void fill(Canvas& canvas, const CanvasRect& rect, Colour colour) {
  if (rect.empty()) return;
  canvas.setPenColour(colour);
  canvas.setBrushColour(colour);
  canvas.rectangle(rect.left, rect.top, rect.right(), rect.bottom());
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
}

MarkState stateOf(const Cell& cell) {
  if (cell.refractoryCount <= 0) return MarkState::Resting;
  return cell.refractoryCount == cell.refractoryPeriod ? MarkState::Fired : MarkState::Refractory;
}

// The whole rectangle, or the part left of the canvas' top rows, in black
// outline with white inside and the level's shade from the bottom up to
// the level.
void drawLevelMark(Canvas& canvas, const CanvasRect& whole, const CanvasRect& visible,
                   std::int32_t level) {
  const CanvasRect inner{whole.left + 1, whole.top + 1, whole.width - 2, whole.height - 2};
  fill(canvas, visible, clBlack);
  fill(canvas, clippedTo(inner, visible), clWhite);
  const int filled = inner.height * std::clamp(level, 0, kFullLevel) / kFullLevel;
  const CanvasRect blue{inner.left, inner.bottom() - filled, inner.width, filled};
  fill(canvas, clippedTo(blue, visible), restingShade(level));
}

void drawConnections(const Net& net, const OverviewFrame& frame) {
  if (showsMatrix(frame) || net.connectionCount() > kOverviewConnectionLimit) return;
  Canvas& canvas = frame.canvas;
  canvas.setPenColour(clSilver);
  canvas.setPenStyle(PenStyle::Solid);
  for (std::size_t index = 0; index < net.cellCount(); ++index) {
    const Cell& cell = net.cell(index);
    if (cell.row == kUnsetInt) continue;
    const int cx = canvasPixel(frame.view.toCanvasX(cellCentreX(cell)));
    const int cy = canvasPixel(frame.view.toCanvasY(cellCentreY(cell)));
    const ConnectionRange range = net.outputs(index);
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const std::int32_t target = net.target(k);
      if (target < 0 || static_cast<std::size_t>(target) >= net.cellCount()) continue;
      const Cell& to = net.cell(static_cast<std::size_t>(target));
      if (to.row == kUnsetInt || (to.row == cell.row && to.col == cell.col)) continue;
      canvas.moveTo(cx, cy);
      canvas.lineTo(canvasPixel(frame.view.toCanvasX(cellCentreX(to))),
                    canvasPixel(frame.view.toCanvasY(cellCentreY(to))));
    }
  }
  canvas.setPenColour(clBlack);
}

// Which parts of the viewport are taken, in cells of kGridCell pixels.
class TakenGrid {
 public:
  explicit TakenGrid(const CanvasRect& viewport)
      : viewport_(viewport),
        columns_((viewport.width + kGridCell - 1) / kGridCell),
        rows_((viewport.height + kGridCell - 1) / kGridCell),
        taken_(static_cast<std::size_t>(std::max(columns_ * rows_, 0)), false) {}

  // Whether all of `rect` lies in the viewport and nothing of it is taken.
  bool free(const CanvasRect& rect) const {
    if (clippedTo(rect, viewport_).width != rect.width ||
        clippedTo(rect, viewport_).height != rect.height) {
      return false;
    }
    bool anyTaken = false;
    visit(rect, [&](std::size_t at) { anyTaken = anyTaken || taken_[at]; });
    return !anyTaken;
  }
  void take(const CanvasRect& rect) {
    visit(clippedTo(rect, viewport_), [&](std::size_t at) { taken_[at] = true; });
  }

 private:
  template <class Visit>
  void visit(const CanvasRect& rect, Visit&& each) const {
    if (rect.empty()) return;
    const int firstColumn = (rect.left - viewport_.left) / kGridCell;
    const int lastColumn = (rect.right() - 1 - viewport_.left) / kGridCell;
    const int firstRow = (rect.top - viewport_.top) / kGridCell;
    const int lastRow = (rect.bottom() - 1 - viewport_.top) / kGridCell;
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        each(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
             static_cast<std::size_t>(column));
      }
    }
  }

  CanvasRect viewport_;
  int columns_;
  int rows_;
  std::vector<bool> taken_;
};

// Each visible cell's label centred above its mark, or else below it, where
// it covers no mark and no label placed before it (list order).
void drawLabels(const Net& net, const OverviewFrame& frame) {
  if (frame.view.scale < kLabelScale) return;
  TakenGrid grid(frame.viewport);
  std::vector<std::pair<std::size_t, CanvasRect>> visible;
  for (std::size_t index = 0; index < net.cellCount(); ++index) {
    const Cell& cell = net.cell(index);
    if (cell.col == kUnsetInt) continue;
    const CanvasRect mark = markRect(cell, frame);
    if (clippedTo(mark, frame.viewport).empty()) continue;
    grid.take(mark);
    visible.emplace_back(index, mark);
  }
  Canvas& canvas = frame.canvas;
  for (const auto& [index, mark] : visible) {
    const Cell& cell = net.cell(index);
    if (frame.edition.bold) canvas.setFontBold(true);
    const int width = canvas.textWidth(cell.name);
    const int left = mark.left + mark.width / 2 - width / 2;
    const CanvasRect above{left, mark.top - kLabelHeight - 1, width, kLabelHeight};
    const CanvasRect below{left, mark.bottom() + 1, width, kLabelHeight};
    for (const CanvasRect& place : {above, below}) {
      if (!grid.free(place)) continue;
      canvas.textOut(place.left, place.top, cell.name);
      grid.take(place);
      break;
    }
  }
}

}  // namespace

// Each channel moves in a straight line from the palest shade to pure blue,
// so a higher level is never lighter.
Colour restingShade(std::int32_t level) {
  constexpr Colour kPalest = 0xC8D2FF;
  constexpr auto kTop = static_cast<Colour>(kFullLevel);
  const auto step = static_cast<Colour>(std::clamp(level, 0, kFullLevel));
  const auto towardBlue = [step](Colour palest) { return palest * (kTop - step) / kTop; };
  return towardBlue(kPalest >> 16) << 16 | towardBlue((kPalest >> 8) & 0xFF) << 8 | 0xFF;
}

CanvasRect overviewMarkRect(const Cell& cell, const OverviewFrame& frame) {
  return clippedTo(markRect(cell, frame), frame.viewport);
}

void drawOverviewMark(const Cell& cell, const OverviewFrame& frame, MarkState state,
                      std::int32_t level) {
  const CanvasRect whole = markRect(cell, frame);
  const CanvasRect visible = clippedTo(whole, frame.viewport);
  if (visible.empty()) return;
  switch (state) {
    case MarkState::Fired:
      fill(frame.canvas, visible, clRed);
      return;
    case MarkState::Refractory:
      fill(frame.canvas, visible, clLime);
      return;
    case MarkState::Resting:
      if (showsLevel(cell, frame)) {
        drawLevelMark(frame.canvas, whole, visible, level);
      } else {
        fill(frame.canvas, visible, restingShade(level));
      }
      return;
  }
}

void drawOverview(const Net& net, const OverviewFrame& frame) {
  fill(frame.canvas, frame.viewport, clWhite);
  drawConnections(net, frame);
  drawLabels(net, frame);
  for (const Cell& cell : net.cells()) {
    if (cell.col == kUnsetInt) continue;
    drawOverviewMark(cell, frame, stateOf(cell), potentialLevel(cell));
  }
}

}  // namespace zellnetz
