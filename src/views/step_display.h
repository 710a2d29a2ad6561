// The display of a step: what the window shows of each cell, and the step number.
#pragma once

#include <cstdint>
#include <span>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "net/net.h"
#include "views/canvas.h"
#include "views/drawn_levels.h"
#include "views/log.h"
#include "views/magnified_view.h"
#include "views/overview.h"
#include "views/trace_state.h"
#include "views/trace_view.h"
#include "views/view_transform.h"

namespace zellnetz {

// The display pass over explicit state: every cell's state in the views
// that `pass` selects, against the levels drawn before, and the log records.
[[nodiscard]] FileStatus showStep(const Net& net, TracePass pass, DrawnLevels& levels,
                                  std::int32_t timeStep);

// Draws the net and its steps on the canvas in the views the options
// select, and writes the log records. It owns what the drawing remembers
// between steps: the drawn levels, the trace rows, the place of the step
// number, and the log.
class StepDisplay {
 public:
  // `options` are read anew at every step: a restart may change them.
  StepDisplay(const Options& options, const Edition& edition, Canvas& canvas);

  // A newly loaded net: every drawn level back to 0.
  void netLoaded(const Net& net) {
    levels_.reset(net);
    magnified_.outdate();
    pitch_ = gridPitchOf(net, options_, edition_);
  }

  // Before the cell walk: the log row and the trace row of the step begin.
  [[nodiscard]] FileStatus beginStep(const Net& net, std::int32_t timeStep);
  // After the cell walk: the glyphs of cells whose refractory time ended are
  // wiped to an empty ring (cells by list index, in walk order).
  void clearEndedRefractory(const Net& net, std::span<const std::uint32_t> cells);
  // The display pass: every cell's state in the selected views and the log.
  [[nodiscard]] FileStatus showStep(const Net& net, std::int32_t timeStep);
  // The step number near the bottom edge, the old one painted over first
  // when the view was redrawn.
  void showStepNumber(std::int32_t timeStep);

  // The net or matrix view drawn whole: at start-up, and on a repaint or a
  // click (`onClick`), after which the step number is painted over anew.
  // Both draw through the view transform.
  void drawInitialView(const Net& net);
  void redrawView(const Net& net, bool onClick);
  // The view after a zoom or a move: shown from the magnified view's
  // picture when that holds all the view shows now, else redrawn as on a
  // repaint.
  void showMovedView(const Net& net);

  // Where the net or matrix view lands on the canvas from the next drawing
  // on; the identity draws exactly the unzoomed picture. A change is seen
  // once the view is redrawn.
  void setTransform(const ViewTransform& transform);
  const ViewTransform& transform() const { return transform_; }
  // The part of the canvas a zoomed view covers.
  CanvasRect viewport() const;
  // The net view as a repaint draws it unzoomed, onto `canvas`, whatever the
  // transform; the drawn levels stay as they are.
  void drawUnzoomedView(const Net& net, Canvas& canvas);

  TraceState& trace() { return trace_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  const DrawnLevels& levels() const { return levels_; }
  // Where the step number was last drawn, and whether a redraw of the view
  // asks for it to be painted over first.
  std::int32_t stepNumberY() const { return counterY_; }
  bool stepNumberStale() const { return counterStale_; }

 private:
  ViewSettings view() const { return {options_, edition_, canvas_}; }
  OverviewFrame overviewFrame() const;
  // The canvas the net's glyphs go to: the window's, or the magnified
  // view's picture.
  Canvas& netCanvas();
  // Whether the net is drawn through the magnified view (scale 1 or more,
  // not the identity).
  bool magnifies() const;
  void drawTransformed(const Net& net, bool initial, bool onClick);

  const Options& options_;
  const Edition& edition_;
  Canvas& canvas_;
  DrawnLevels levels_;
  TraceState trace_;
  Log log_;
  std::int32_t counterY_ = 0;
  bool counterStale_ = false;
  ViewTransform transform_;
  MagnifiedView magnified_;
  // The grid pitch the overview's marks are sized by, taken anew whenever
  // the overview is drawn whole (an edit changes the net between drawings).
  GridPitch pitch_;
};

}  // namespace zellnetz
