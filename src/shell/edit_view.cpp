// Drawing the edited net with its selection, and finding what lies under the pointer.
#include "shell/edit_view.h"

#include <algorithm>
#include <cmath>

#include "views/colour.h"
#include "views/coordinates.h"
#include "views/drawn_levels.h"
#include "views/magnified_view.h"
#include "views/net_view.h"
#include "views/net_view_geometry.h"
#include "views/overview.h"
#include "views/primitives.h"

namespace zellnetz {

namespace {

// How far from a connection's line a click still picks it.
constexpr double kLineReach = 3.0;
// The frame reaches this far from the cell's centre on all four sides, in units of the picture it
// is drawn on.
constexpr int kSelectionMargin = 19;

// The two tests look at different fields: this one at the column, drawsLines at the row. A cell
// with only one of them set passes one test and fails the other.
bool placed(const Cell& cell) { return cell.col != kUnsetInt; }
bool drawsLines(const Cell& cell) { return cell.row != kUnsetInt; }

// Where the view draws a connection: from the owner's centre to the
// target's, or nothing when the view leaves it out.
std::optional<std::pair<CanvasPoint, CanvasPoint>> connectionLine(const Net& net, std::uint32_t k) {
  const Cell& owner = net.cell(net.ownerOf(k));
  const std::int32_t target = net.target(k);
  // The target is compared with kNoCell before it is used as an index into the cells.
  if (target == kNoCell || !drawsLines(owner)) return std::nullopt;
  const Cell& to = net.cell(static_cast<std::size_t>(target));
  if (!drawsLines(to)) return std::nullopt;
  return std::pair{CanvasPoint{cellCentreX(owner), cellCentreY(owner)},
                   CanvasPoint{cellCentreX(to), cellCentreY(to)}};
}

void markCell(Canvas& canvas, const Cell& cell) {
  if (!placed(cell)) return;
  const int x = cellCentreX(cell);
  const int y = cellCentreY(cell);
  canvas.rectangle(x - kSelectionMargin, y - kSelectionMargin, x + kSelectionMargin + 1,
                   y + kSelectionMargin + 1);
}

// Draws the line and a circle round its midpoint. The callers set a clear brush first, so the
// circle does not hide what lies inside it.
void markConnection(Canvas& canvas, const Net& net, std::uint32_t k) {
  const auto line = connectionLine(net, k);
  if (!line) return;
  canvas.moveTo(line->first.x, line->first.y);
  canvas.lineTo(line->second.x, line->second.y);
  const int mx = connectionMidpoint(line->first.x, line->second.x);
  const int my = connectionMidpoint(line->first.y, line->second.y);
  canvas.ellipse(mx - 9, my - 9, mx + 10, my + 10);
}

// A gesture's points as the canvas shows them (the overview draws on the
// canvas itself).
EditGesture gestureOnCanvas(const EditGesture& gesture, const ViewTransform& view) {
  // Rounds to a 64-bit integer before clampedPosition, as a point far outside the view can exceed
  // the range of int.
  const auto shown = [&view](CanvasPoint p) {
    return CanvasPoint{clampedPosition(std::llround(view.toCanvasX(p.x))),
                       clampedPosition(std::llround(view.toCanvasY(p.y)))};
  };
  // Only the parts that are set are carried over, so a missing band or connection stays missing.
  EditGesture onCanvas;
  if (gesture.band)
    onCanvas.band = std::pair{shown(gesture.band->first), shown(gesture.band->second)};
  if (gesture.connection)
    onCanvas.connection =
        std::pair{shown(gesture.connection->first), shown(gesture.connection->second)};
  return onCanvas;
}

// Takes points in the coordinates of the canvas it is given: the unzoomed scene passes the gesture
// unchanged, the overview converts it first. The pen colour is left changed for the caller to
// reset.
void drawGesture(Canvas& canvas, const EditGesture& gesture) {
  if (gesture.band) {
    const auto [a, b] = *gesture.band;
    canvas.setPenColour(clBlue);
    canvas.setPenStyle(PenStyle::Dot);
    // The corners may come in any order, depending on the direction of the drag: (40, 10) and (10,
    // 30) give the rectangle 10, 10, 41, 31.
    canvas.rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                     std::max(a.y, b.y) + 1);
    // Back to solid, or the connection line below and later drawing would be dotted.
    canvas.setPenStyle(PenStyle::Solid);
  }
  if (gesture.connection) {
    const auto [a, b] = *gesture.connection;
    canvas.setPenColour(clRed);
    canvas.moveTo(a.x, a.y);
    canvas.lineTo(b.x, b.y);
  }
}

}  // namespace

bool EditSelection::hasCell(std::uint32_t cell) const {
  // The binary search relies on cells being ascending; whoever adds to the selection must keep
  // that order, or selected cells may not be found.
  return std::binary_search(cells.begin(), cells.end(), cell);
}

Options editViewOptions(const Options& options) {
  Options shown = options;
  // Exactly one of the two net views is on: the one with weights if the options had it, else the
  // plain one. The change is made on a copy, so the run's options stay as they are.
  shown.netView = !options.netViewWeights;
  shown.matrixView = false;
  return shown;
}

namespace {

// The unzoomed scene on `canvas`: the net, the selection and the gesture.
void drawUnzoomedScene(Canvas& canvas, const EditScene& scene, const Options& shown,
                       const Edition& edition) {
  // The levels are local and reset for this net, so nothing is carried over from an earlier
  // drawing.
  DrawnLevels levels;
  levels.reset(scene.net);
  drawNetView(scene.net, ViewSettings{shown, edition, canvas}, levels, false);
  // From here on only outlines are drawn, which leaves the net visible inside the marks.
  // Connections come before cells and the gesture comes last, on top.
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.setPenColour(clRed);
  for (std::uint32_t k : scene.selection.connections) markConnection(canvas, scene.net, k);
  for (std::uint32_t index : scene.selection.cells) markCell(canvas, scene.net.cell(index));
  drawGesture(canvas, scene.gesture);
}

// Below scale 1: the overview's marks, a red frame round each selected
// mark and a red line for each selected connection.
void drawOverviewScene(const EditScene& scene, const OverviewFrame& frame) {
  Canvas& canvas = frame.canvas;
  drawOverview(scene.net, frame);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.setPenColour(clRed);
  const ViewTransform& view = frame.view;
  for (std::uint32_t k : scene.selection.connections) {
    const auto line = connectionLine(scene.net, k);
    if (!line) continue;
    // The ends are converted one by one, because this scene draws straight onto the canvas and not
    // onto an unzoomed picture.
    canvas.moveTo(clampedPosition(std::llround(view.toCanvasX(line->first.x))),
                  clampedPosition(std::llround(view.toCanvasY(line->first.y))));
    canvas.lineTo(clampedPosition(std::llround(view.toCanvasX(line->second.x))),
                  clampedPosition(std::llround(view.toCanvasY(line->second.y))));
  }
  // Measured in canvas pixels and not scaled, so the frame keeps its distance from the mark
  // however small the net is shown.
  constexpr int kOverviewMargin = 3;
  for (std::uint32_t index : scene.selection.cells) {
    const Cell& cell = scene.net.cell(index);
    if (!placed(cell)) continue;
    const CanvasRect mark = overviewMarkRect(cell, frame);
    if (mark.empty()) continue;
    canvas.rectangle(mark.left - kOverviewMargin, mark.top - kOverviewMargin,
                     mark.right() + kOverviewMargin, mark.bottom() + kOverviewMargin);
  }
  drawGesture(canvas, gestureOnCanvas(scene.gesture, view));
}

}  // namespace

CanvasPoint picturePointAt(const ViewTransform& view, int x, int y) {
  // The cells' pixel coordinates are used unchanged here, without a detour through floating point.
  if (view.isIdentity()) return {x, y};
  const auto held = [](double value) {
    constexpr double kLimit = 1e9;
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    // Floor, unlike a plain cast, also rounds negative values down: -0.5 becomes -1, not 0.
    return static_cast<int>(std::clamp(std::floor(value), -kLimit, kLimit));
  };
  // Half a pixel is added to aim at the centre: at scale 2 without a shift, canvas pixel 5 gives
  // 5.5 / 2 = 2.75 and so picture point 2.
  return {held(view.toPictureX(x + 0.5)), held(view.toPictureY(y + 0.5))};
}

void drawEditView(Canvas& canvas, const EditScene& scene, const Options& options,
                  const Edition& edition) {
  canvas.setPenColour(clWhite);
  canvas.setBrushColour(clWhite);
  canvas.setBrushStyle(BrushStyle::Solid);
  // Pen and brush are both white, so the border of the rectangle is wiped along with its inside.
  canvas.rectangle(0, 0, canvas.width(), canvas.height());
  canvas.setPenColour(clBlack);
  const Options shown = editViewOptions(options);
  const ViewTransform& view = scene.view;
  // Identity draws directly, an overview draws its own marks, and any other transform draws the
  // unzoomed scene into a picture that is then presented magnified.
  if (view.isIdentity()) {
    drawUnzoomedScene(canvas, scene, shown, edition);
  } else if (view.isOverview()) {
    drawOverviewScene(scene,
                      {shown, edition, canvas, view, netViewport(canvas.width(), canvas.height()),
                       gridPitchOf(scene.net, shown, edition)});
  } else {
    MagnifiedView magnified(canvas.font());
    // The frame is set before picture() is drawn on, and present comes last to bring the finished
    // picture to the canvas.
    magnified.frame(view, netViewport(canvas.width(), canvas.height()));
    drawUnzoomedScene(magnified.picture(), scene, shown, edition);
    magnified.present(canvas, true);
  }
  // The scene may leave a clear brush and a red or blue pen behind. They are reset before the
  // command bar, which is drawn last so that the net cannot cover it.
  canvas.setBrushStyle(BrushStyle::Solid);
  canvas.setBrushColour(clWhite);
  canvas.setPenColour(clBlack);
  drawCommandBar(canvas);
}

std::optional<std::uint32_t> editedCellAt(const Net& net, CanvasPoint point) {
  // The rings as the net view draws them; cells drawn later lie on top.
  const auto index = NetViewGeometry::rings().cellAt(net, point.x, point.y);
  if (!index) return std::nullopt;
  return static_cast<std::uint32_t>(*index);
}

// The reach is in units of the unzoomed view, so it grows with the zoom: 3 units are 6 canvas
// pixels at scale 2.
std::optional<std::uint32_t> editedConnectionAt(const Net& net, CanvasPoint point) {
  // The lines, loops and weight glyphs as the net view draws them.
  return NetViewGeometry::rings().connectionAt(
      net, PicturePoint{static_cast<double>(point.x), static_cast<double>(point.y)}, kLineReach);
}

// Going through the cells by index gives an ascending list, as EditSelection needs it. The corners
// may come in any order, and centres on the border count.
std::vector<std::uint32_t> cellsInBand(const Net& net, CanvasPoint a, CanvasPoint b) {
  std::vector<std::uint32_t> cells;
  for (std::uint32_t index = 0; index < net.cellCount(); ++index) {
    const Cell& cell = net.cell(index);
    if (!placed(cell)) continue;
    const int x = cellCentreX(cell);
    const int y = cellCentreY(cell);
    if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
        y <= std::max(a.y, b.y))
      cells.push_back(index);
  }
  return cells;
}

GridPlace nearestGridPlace(CanvasPoint point) {
  const auto nearest = [](int offset, int step) {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(offset) / step));
  };
  // The vertical place comes first. For x = 31 the offset 21 / 8 = 2.625 gives 3; 26 below
  // kNetViewTop, 26 / 18 = 1.44 gives 1. Points left of or above the origin can give negative
  // places, as nothing is clamped here.
  return {nearest(point.y - kNetViewTop, 18), nearest(point.x - 10, 8)};
}

}  // namespace zellnetz
