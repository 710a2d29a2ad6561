// The display pass of a step, the step number and the whole-view redraws.
#include "views/step_display.h"

#include <span>
#include <string>
#include <vector>

#include "base/wrapping.h"
#include "views/colour.h"
#include "views/log_records.h"
#include "views/matrix_view.h"
#include "views/net_view.h"
#include "views/net_view_geometry.h"
#include "views/overview.h"
#include "views/trace_view.h"

namespace zellnetz {

namespace {

enum class CellClass { Fired, Refractory, Resting };

CellClass classify(const Cell& cell) {
  if (cell.refractoryCount <= 0) return CellClass::Resting;
  return cell.refractoryCount == cell.refractoryPeriod ? CellClass::Fired : CellClass::Refractory;
}

// The step number sits this far above the bottom edge of the window.
constexpr int kStepNumberAboveBottom = 80;

// One display pass over the net. With "m" and "v"/"V" together a fired or
// refractory cell gets both its block and its net-view glyph, and option
// "V" still draws the weight glyphs; only a resting cell is drawn in one
// view, the matrix view.
class DisplayPass {
 public:
  DisplayPass(const Net& net, const ViewSettings& view, DrawnLevels& levels, TracePass trace,
              const OverviewFrame* overview)
      : net_(net),
        view_(view),
        levels_(levels),
        trace_(trace),
        overview_(overview),
        matrix_(NetViewGeometry::of(view.options, view.edition).showsMatrix()),
        netView_(view.options.anyNetView()),
        weights_(view.options.netViewWeights) {}

  FileStatus show(std::size_t index, std::int32_t timeStep) {
    switch (classify(net_.cell(index))) {
      case CellClass::Fired:
        return showFired(index, timeStep);
      case CellClass::Refractory:
        return showRefractory(index);
      case CellClass::Resting:
        return showResting(index);
    }
    return std::nullopt;
  }

 private:
  // Weight glyphs of the cell's outgoing connections whose level changed.
  void drawChangedWeightGlyphs(std::size_t index) {
    if (overview_ != nullptr) return;
    const std::vector<GlyphCell>& cells = levels_.glyphCells;
    const GlyphCell& cell = cells[index];
    if (cell.row == kUnsetInt) return;
    const std::span<const std::int32_t> targets = net_.targets();
    const std::span<const double> weights = net_.weights();
    const std::span<std::int32_t> drawnLevels = levels_.connectionLevels(net_);
    const ConnectionRange range = net_.outputs(index);
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const std::int32_t targetIndex = targets[k];
      if (targetIndex == kNoCell) continue;
      const GlyphCell& target = cells[static_cast<std::size_t>(targetIndex)];
      if (target.col == kUnsetInt) continue;
      if (target.row == cell.row && target.col == cell.col) continue;
      const double weight = weights[k];
      if (!(weight >= 0)) continue;
      const std::int32_t level = weightLevel(weight, target.threshold);
      std::int32_t& drawn = drawnLevels[k];
      if (level != drawn) {
        redrawWeightFill(
            view_.canvas, connectionMidpoint(columnCentreX(cell.col), columnCentreX(target.col)),
            connectionMidpoint(rowCentreY(cell.row), rowCentreY(target.row)), drawn, level);
      }
      drawn = level;
    }
  }

  FileStatus showFired(std::size_t index, std::int32_t timeStep) {
    const Cell& cell = net_.cell(index);
    if (weights_ && view_.edition.weightGlyphsForEveryClass) drawChangedWeightGlyphs(index);
    const bool placed = cell.col != kUnsetInt;
    if (overview_ != nullptr) {
      if (placed && (netView_ || matrix_)) drawOverviewMark(cell, *overview_, MarkState::Fired, 0);
      return traceFiredCell(cell, trace_, timeStep);
    }
    if (netView_ && placed) drawFiringGlyph(view_.canvas, cell);
    if (matrix_ && placed) {
      drawMatrixInterior(view_.canvas, cell, view_.options.matrixBlockSize, clRed);
    }
    return traceFiredCell(cell, trace_, timeStep);
  }

  FileStatus showRefractory(std::size_t index) {
    const Cell& cell = net_.cell(index);
    if (weights_ && view_.edition.weightGlyphsForEveryClass) drawChangedWeightGlyphs(index);
    const bool placed = cell.col != kUnsetInt;
    if (overview_ != nullptr) {
      if (placed && (netView_ || matrix_)) {
        drawOverviewMark(cell, *overview_, MarkState::Refractory, 0);
      }
      return traceRefractoryCell(cell, trace_);
    }
    if (netView_ && placed) drawRefractoryGlyph(view_.canvas, cell);
    if (matrix_ && placed) {
      drawMatrixInterior(view_.canvas, cell, view_.options.matrixBlockSize, clLime);
    }
    return traceRefractoryCell(cell, trace_);
  }

  FileStatus showResting(std::size_t index) {
    const Cell& cell = net_.cell(index);
    if (auto error = traceRestingCell(cell, trace_)) return error;
    if (weights_) drawChangedWeightGlyphs(index);
    if (!netView_ && !matrix_) return std::nullopt;

    const std::int32_t level = potentialLevel(cell);
    std::int32_t& drawn = levels_.cells[index];
    if (overview_ != nullptr) {
      if (cell.col != kUnsetInt && level != drawn) {
        drawOverviewMark(cell, *overview_, MarkState::Resting, level);
      }
    } else if (cell.col != kUnsetInt) {
      if (matrix_) {
        drawMatrixRestingBlock(view_.canvas, cell, view_.options.matrixBlockSize);
      } else {
        drawRestingGlyph(view_.canvas, cell, drawn, level);
        drawCellLabel(view_.canvas, cell, view_.edition);
      }
    }
    drawn = level;
    return std::nullopt;
  }

  const Net& net_;
  const ViewSettings& view_;
  DrawnLevels& levels_;
  TracePass trace_;
  const OverviewFrame* overview_;
  bool matrix_;
  bool netView_;
  bool weights_;
};

// The cells' places and thresholds as the weight glyphs read them.
void gatherGlyphCells(const Net& net, std::vector<GlyphCell>& cells) {
  cells.clear();
  cells.reserve(net.cellCount());
  for (const Cell& cell : net.cells()) cells.push_back({cell.threshold, cell.row, cell.col});
}

// Where a display pass draws the net: on a canvas (the window's, or the
// picture of a magnified view), or as an overview.
struct NetTarget {
  Canvas& canvas;
  const OverviewFrame* overview;
};

FileStatus showStepOn(const Net& net, TracePass pass, DrawnLevels& levels, std::int32_t timeStep,
                      const NetTarget& target) {
  const ViewSettings settings{pass.options, pass.edition, target.canvas};
  if (pass.options.netViewWeights && target.overview == nullptr) {
    gatherGlyphCells(net, levels.glyphCells);
  }
  DisplayPass display(net, settings, levels, pass, target.overview);
  // The table and the graph show the cells of their window alone, so
  // without the net, the matrix and the spike list the pass visits only
  // those; the list position ends past the last cell either way.
  const bool windowOnly = !pass.options.drawsNet() && !pass.options.spikeList;
  const CellIndexRange cells = windowOnly
                                   ? traceWindowCells(pass.options, pass.edition, net.cellCount())
                                   : CellIndexRange{0, net.cellCount()};
  for (std::size_t index = cells.first; index < cells.end; ++index) {
    pass.trace.cellIndex = wrappingAdd(1, static_cast<std::int64_t>(index));
    if (auto error = display.show(index, timeStep)) return error;
  }
  pass.trace.cellIndex = wrappingAdd(1, static_cast<std::int64_t>(net.cellCount()));
  return std::nullopt;
}

}  // namespace

FileStatus showStep(const Net& net, TracePass pass, DrawnLevels& levels, std::int32_t timeStep) {
  return showStepOn(net, pass, levels, timeStep, {pass.canvas, nullptr});
}

StepDisplay::StepDisplay(const Options& options, const Edition& edition, Canvas& canvas)
    : options_(options), edition_(edition), canvas_(canvas), magnified_(canvas.font()) {}

OverviewFrame StepDisplay::overviewFrame() const {
  return {options_, edition_, canvas_, transform_, viewport(), pitch_};
}

CanvasRect StepDisplay::viewport() const { return netViewport(canvas_.width(), canvas_.height()); }

void StepDisplay::setTransform(const ViewTransform& transform) { transform_ = transform; }

FileStatus StepDisplay::beginStep(const Net& net, std::int32_t timeStep) {
  // The log row and the trace row of the previous step end before this
  // step's states are shown; the spike list keeps neither.
  if (options_.spikeList) return std::nullopt;
  if (log_.records().writing()) {
    if (auto error = beginLogRow(log_.records())) return error;
  }
  return beginTraceRow(net, {options_, edition_, canvas_, trace_, log_.records()}, timeStep);
}

void StepDisplay::clearEndedRefractory(const Net& net, std::span<const std::uint32_t> cells) {
  if (!options_.anyNetView()) return;
  const bool overview = transform_.isOverview();
  if (!magnifies()) magnified_.outdate();
  const OverviewFrame frame = overviewFrame();
  Canvas& canvas = netCanvas();
  for (const std::uint32_t index : cells) {
    const Cell& cell = net.cell(index);
    if (cell.col == kUnsetInt) continue;
    levels_.cells[index] = 0;
    if (overview) {
      drawOverviewMark(cell, frame, MarkState::Resting, 0);
      continue;
    }
    // The ring wipes the state glyph; the display pass of the same step
    // fills it again from level 0.
    canvas.setPenColour(clBlack);
    drawCellRing(canvas, cell);
    drawCellLabel(canvas, cell, edition_);
  }
}

FileStatus StepDisplay::showStep(const Net& net, std::int32_t timeStep) {
  const TracePass pass{options_, edition_, canvas_, trace_, log_.records()};
  if (!magnifies() && options_.drawsNet()) magnified_.outdate();
  if (transform_.isIdentity()) return showStepOn(net, pass, levels_, timeStep, {canvas_, nullptr});
  if (transform_.isOverview()) {
    const OverviewFrame frame = overviewFrame();
    return showStepOn(net, pass, levels_, timeStep, {canvas_, &frame});
  }
  FileStatus status = showStepOn(net, pass, levels_, timeStep, {magnified_.picture(), nullptr});
  magnified_.present(canvas_);
  return status;
}

// After the view was redrawn, the old number is first painted over in white
// (the brush is white and solid, so the text box wipes it as well).
void StepDisplay::showStepNumber(std::int32_t timeStep) {
  const std::string number = std::to_string(timeStep);
  if (counterStale_) {
    canvas_.setFontColour(clWhite);
    if (edition_.bold) canvas_.setFontBold(true);
    canvas_.textOut(1, counterY_, number);
    canvas_.setFontColour(clBlack);
    counterStale_ = false;
  }
  if (edition_.bold) canvas_.setFontBold(true);
  counterY_ = canvas_.height() - kStepNumberAboveBottom;
  canvas_.textOut(1, counterY_, number);
}

bool StepDisplay::magnifies() const { return !transform_.isIdentity() && !transform_.isOverview(); }

Canvas& StepDisplay::netCanvas() { return magnifies() ? magnified_.picture() : canvas_; }

// A zoomed or moved view is drawn whole: the overview straight onto the
// canvas, the magnified view on its picture, which is then copied.
void StepDisplay::drawTransformed(const Net& net, bool initial, bool onClick) {
  if (transform_.isOverview()) {
    // The picture stays current: only a step changes what it shows.
    pitch_ = gridPitchOf(net, options_, edition_);
    drawOverview(net, overviewFrame());
    return;
  }
  magnified_.frame(transform_, viewport());
  const ViewSettings settings{options_, edition_, magnified_.picture()};
  if (initial) {
    drawNetViewInitial(net, settings, levels_);
  } else {
    drawNetView(net, settings, levels_, onClick);
  }
  magnified_.present(canvas_, true);
}

void StepDisplay::drawInitialView(const Net& net) {
  if (transform_.isIdentity()) {
    magnified_.outdate();
    drawNetViewInitial(net, view(), levels_);
  } else {
    drawTransformed(net, true, false);
  }
}

void StepDisplay::redrawView(const Net& net, bool onClick) {
  if (transform_.isIdentity()) {
    drawNetView(net, view(), levels_, onClick);
  } else {
    drawTransformed(net, false, onClick);
  }
  counterStale_ = true;
}

void StepDisplay::showMovedView(const Net& net) {
  if (magnifies() && magnified_.reframe(transform_, viewport())) {
    magnified_.present(canvas_, true);
    counterStale_ = true;
    return;
  }
  redrawView(net, false);
}

void StepDisplay::drawUnzoomedView(const Net& net, Canvas& canvas) {
  DrawnLevels levels = levels_;
  drawNetView(net, {options_, edition_, canvas}, levels, false);
}

}  // namespace zellnetz
