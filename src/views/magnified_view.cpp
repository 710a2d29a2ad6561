// Drawing the visible part of the unzoomed picture and copying it magnified.
#include "views/magnified_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "views/font.h"

namespace zellnetz {

namespace {

// The picture pixel that canvas pixel `at` shows.
std::int64_t pictureCoordinate(double origin, double scale, int at) {
  // Floor, not truncation, keeps pixels left of or above 0 equally wide: at scale 2 and origin -1,
  // canvas pixels 0 and 1 both show picture pixel -1, where truncation would move pixel 1 to 0.
  return static_cast<std::int64_t>(std::floor(origin + at / scale));
}

// Picture coordinates far outside the int range are of no use: a view there
// shows nothing anyway.
int limitedCoordinate(std::int64_t value) {
  // With both ends within this limit, a difference plus one is at most 2,000,000,001 and still
  // fits an int.
  constexpr std::int64_t kLimit = 1'000'000'000;
  return static_cast<int>(std::clamp<std::int64_t>(value, -kLimit, kLimit));
}

}  // namespace

MagnifiedView::MagnifiedView(const Font& font) : picture_(0, 0, font) {}

bool MagnifiedView::map(const ViewTransform& view, const CanvasRect& viewport) {
  const double scale = std::max(view.scale, 1.0);
  sourceColumn_.resize(static_cast<std::size_t>(std::max(viewport.width, 0)));
  sourceRow_.resize(static_cast<std::size_t>(std::max(viewport.height, 0)));
  const auto fill = [scale](std::vector<int>& sources, double origin, int first, int pictureFirst,
                            int pictureSize) {
    bool inside = true;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const std::int64_t source =
          pictureCoordinate(origin, scale, first + static_cast<int>(k)) - pictureFirst;
      inside = inside && source >= 0 && source < pictureSize;
      // Entries outside the picture are clamped to its edge, so each one stays a valid index even
      // when the result is false.
      sources[k] = static_cast<int>(std::clamp<std::int64_t>(source, 0, pictureSize - 1));
    }
    return inside;
  };
  const bool columns =
      fill(sourceColumn_, view.originX, viewport.left, picture_.originX(), picture_.width());
  const bool rows =
      fill(sourceRow_, view.originY, viewport.top, picture_.originY(), picture_.height());
  viewport_ = viewport;
  line_.resize(static_cast<std::size_t>(std::max(viewport.width, 0)));
  // Both tables are filled before the results are combined, so a miss in the columns does not
  // leave the rows stale.
  return columns && rows;
}

void MagnifiedView::frame(const ViewTransform& view, const CanvasRect& viewport) {
  const double scale = std::max(view.scale, 1.0);
  // The part shown, and a quarter of its size around it.
  const auto part = [scale](double origin, int first, int size) {
    // At scale 4 and origin 100, a 400-pixel viewport starting at 0 shows picture pixels 100 to
    // 199. The margin is 25, so the part runs from 75 to 224, 150 pixels wide.
    const std::int64_t from = pictureCoordinate(origin, scale, first);
    const std::int64_t to = pictureCoordinate(origin, scale, first + std::max(size, 1) - 1);
    const std::int64_t margin = (to - from + 1) / 4;
    return std::pair{limitedCoordinate(from - margin), limitedCoordinate(to + margin)};
  };
  const auto [firstX, lastX] = part(view.originX, viewport.left, viewport.width);
  const auto [firstY, lastY] = part(view.originY, viewport.top, viewport.height);
  // A fresh canvas: white, and the drawing state the window's has at start.
  picture_ = Canvas(lastX - firstX + 1, lastY - firstY + 1, picture_.font());
  picture_.setFontHeight(14);
  // The origin has to be set before map(), which subtracts it to turn picture coordinates into
  // canvas columns and rows.
  picture_.setOrigin(firstX, firstY);
  map(view, viewport);
  current_ = true;
  // One less than the current revision never equals it, even when the unsigned value wraps at 0,
  // so the next present() copies.
  presentedRevision_ = picture_.revision() - 1;
}

bool MagnifiedView::reframe(const ViewTransform& view, const CanvasRect& viewport) {
  // map() raises smaller scales to 1, so an overview would come out at the wrong size here.
  if (!current_ || view.scale < 1.0) return false;
  if (!map(view, viewport)) {
    // map() has already overwritten the tables and the viewport, so further calls are refused
    // until frame() builds a new picture.
    current_ = false;
    return false;
  }
  // The picture itself is unchanged, but the tables now point elsewhere; without this, present()
  // would skip the copy.
  presentedRevision_ = picture_.revision() - 1;
  return true;
}

void MagnifiedView::present(Canvas& target, bool always) {
  if (!always && picture_.revision() == presentedRevision_) return;
  presentedRevision_ = picture_.revision();
  const int left = std::max(viewport_.left, 0);
  const int right = std::min(viewport_.right(), target.width());
  if (left >= right) return;
  // Neighbouring canvas rows often show the same picture row, so the line is rebuilt only when the
  // source changes: at scale 4, one built line serves up to four rows.
  int builtRow = -1;
  for (int y = std::max(viewport_.top, 0); y < std::min(viewport_.bottom(), target.height()); ++y) {
    const int source = sourceRow_[static_cast<std::size_t>(y - viewport_.top)];
    if (source != builtRow) {
      const Colour* row = picture_.row(source);
      for (int x = left; x < right; ++x) {
        // The line starts at the clipped left edge, the table at the viewport's own: with a
        // viewport left of -5, canvas column 0 reads table entry 5 into line entry 0.
        line_[static_cast<std::size_t>(x - left)] =
            row[sourceColumn_[static_cast<std::size_t>(x - viewport_.left)]];
      }
      builtRow = source;
    }
    target.writeRow(y, left, line_.data(), right - left);
  }
}

}  // namespace zellnetz
