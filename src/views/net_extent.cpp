// The extent of the net in the unzoomed picture, and each cell's place in it.
#include "views/net_extent.h"

#include <algorithm>
#include <limits>

#include "views/coordinates.h"

namespace zellnetz {

namespace {

// Works out, in unzoomed picture coordinates, the box a single cell covers and the boxes around
// all placed cells or their centres. One test of options and edition picks ring or block geometry
// for both kinds of box, so they agree on the view. The whole-net functions skip unplaced cells
// and fold the rest into a running minimum and maximum; nothing is cached between calls.
constexpr double kRingExtent = 16.0;
constexpr double kStateExtent = 14.0;

bool showsMatrix(const Options& options, const Edition& edition) {
  return options.matrixView && edition.hasMatrixView;
}

PictureBox ringBox(const Cell& cell) {
  const double cx = cellCentreX(cell);
  const double cy = cellCentreY(cell);
  return {cx - kRingExtent, cy - kRingExtent, cx + kRingExtent, cy + kRingExtent};
}

// Column and row are widened to double first, so large grid positions cannot overflow an integer.
// With s = 10, column 2 and inset 1, the box runs from x = 21 to 31; inset 0 starts it at 20,
// taking in the left edge line.
PictureBox blockBox(const Cell& cell, double s, double inset) {
  const double k = cell.col;
  const double r = cell.row;
  return {k * s + inset, r * s + kNetViewTop + inset, (k + 1) * s + 1, (r + 3) * s + kNetViewTop};
}

}  // namespace

PictureBox netPictureBox(const Net& net, const Options& options, const Edition& edition) {
  const bool matrix = showsMatrix(options, edition);
  // Starts inverted so that the first placed cell replaces all four sides. It needs lowest(),
  // since min() of a double is the smallest positive normal value.
  PictureBox box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                 std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  bool any = false;
  for (const Cell& cell : net.cells()) {
    if (cell.col == kUnsetInt) continue;
    const PictureBox one = matrix ? blockBox(cell, options.matrixBlockSize, 0.0) : ringBox(cell);
    box.left = std::min(box.left, one.left);
    box.top = std::min(box.top, one.top);
    box.right = std::max(box.right, one.right);
    box.bottom = std::max(box.bottom, one.bottom);
    any = true;
  }
  // Without a placed cell the box is still inverted and must not reach the caller.
  return any ? box : PictureBox{};
}

PictureBox netCentreBox(const Net& net, const Options& options, const Edition& edition) {
  PictureBox box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                 std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  bool any = false;
  for (const Cell& cell : net.cells()) {
    if (cell.col == kUnsetInt) continue;
    const double x = cellPictureX(cell, options, edition);
    const double y = cellPictureY(cell, options, edition);
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
    any = true;
  }
  return any ? box : PictureBox{};
}

// Does not test whether the cell is placed, so callers skip unset cells first.
PictureBox cellPictureBox(const Cell& cell, const Options& options, const Edition& edition) {
  if (showsMatrix(options, edition)) return blockBox(cell, options.matrixBlockSize, 1.0);
  const double cx = cellCentreX(cell);
  const double cy = cellCentreY(cell);
  return {cx - kStateExtent, cy - kStateExtent, cx + kStateExtent, cy + kStateExtent};
}

double cellPictureX(const Cell& cell, const Options& options, const Edition& edition) {
  const PictureBox box = cellPictureBox(cell, options, edition);
  return (box.left + box.right) / 2.0;
}

double cellPictureY(const Cell& cell, const Options& options, const Edition& edition) {
  const PictureBox box = cellPictureBox(cell, options, edition);
  return (box.top + box.bottom) / 2.0;
}

}  // namespace zellnetz
