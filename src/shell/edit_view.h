// The net view while the net is edited: the edited net, what is selected, the gesture under way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "edit/net_edits.h"
#include "net/net.h"
#include "views/canvas.h"
#include "views/view_transform.h"

namespace zellnetz {

// What the user has picked: cells by list index, connections by connection
// index, each ascending.
struct EditSelection {
  std::vector<std::uint32_t> cells;
  std::vector<std::uint32_t> connections;

  bool empty() const { return cells.empty() && connections.empty(); }
  bool hasCell(std::uint32_t cell) const;
  void clear() { cells.clear(), connections.clear(); }
};

// A point of the unzoomed net view, where the cells are placed; at the
// identity transform it is the canvas pixel itself.
struct CanvasPoint {
  int x;
  int y;
};

// The point of the unzoomed net view shown at canvas pixel (x, y), as the
// tooltips find cells: the pixel's centre taken back through `view`.
CanvasPoint picturePointAt(const ViewTransform& view, int x, int y);

// What a gesture in progress shows over the view: a rubber band from one
// corner to the other, or a connection being drawn from a cell to the
// pointer (points of the unzoomed view).
struct EditGesture {
  std::optional<std::pair<CanvasPoint, CanvasPoint>> band;
  std::optional<std::pair<CanvasPoint, CanvasPoint>> connection;
};

struct EditScene {
  const Net& net;
  const EditSelection& selection;
  const EditGesture& gesture;
  // Where the unzoomed view lands on the canvas: the run's zoom and pan.
  ViewTransform view{};
};

// Wipes the canvas and draws the edited net in the net view (whatever view
// the options chose for the run) through the scene's transform, as the run's
// net view is drawn (magnified, or as an overview below scale 1), the
// selection in red and the gesture, then the command bar.
void drawEditView(Canvas& canvas, const EditScene& scene, const Options& options,
                  const Edition& edition);

// The options with which the edited net is drawn: the net view, with the
// weights it was given.
Options editViewOptions(const Options& options);

// The hit tests take points of the unzoomed view (picturePointAt).
// The cell whose ring covers (x, y), the one drawn on top first.
std::optional<std::uint32_t> editedCellAt(const Net& net, CanvasPoint point);
// The connection whose weight glyph or line passes within a few pixels of
// (x, y); weight glyphs before lines, the one drawn last first.
std::optional<std::uint32_t> editedConnectionAt(const Net& net, CanvasPoint point);
// The cells whose centres lie in the rectangle spanned by two corners.
std::vector<std::uint32_t> cellsInBand(const Net& net, CanvasPoint a, CanvasPoint b);
// The grid place nearest to a canvas point.
GridPlace nearestGridPlace(CanvasPoint point);

}  // namespace zellnetz
