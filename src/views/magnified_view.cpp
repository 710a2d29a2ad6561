// Drawing the visible part of the unzoomed picture and copying it magnified.
#include "views/magnified_view.h"

#include <algorithm>
#include <cmath>

#include "views/font.h"

namespace zellnetz {

namespace {

// The picture pixel that canvas pixel `at` shows.
std::int64_t pictureCoordinate(double origin, double scale, int at) {
  return static_cast<std::int64_t>(std::floor(origin + at / scale));
}

// Picture coordinates far outside the int range are of no use: a view there
// shows nothing anyway.
int limitedCoordinate(std::int64_t value) {
  constexpr std::int64_t kLimit = 1'000'000'000;
  return static_cast<int>(std::clamp<std::int64_t>(value, -kLimit, kLimit));
}

}  // namespace

MagnifiedView::MagnifiedView(const Font& font) : picture_(0, 0, font) {}

void MagnifiedView::frame(const ViewTransform& view, const PixelRect& viewport) {
  viewport_ = viewport;
  const double scale = std::max(view.scale, 1.0);
  const int firstX = limitedCoordinate(pictureCoordinate(view.originX, scale, viewport.left));
  const int firstY = limitedCoordinate(pictureCoordinate(view.originY, scale, viewport.top));
  sourceColumn_.resize(static_cast<std::size_t>(std::max(viewport.width, 0)));
  sourceRow_.resize(static_cast<std::size_t>(std::max(viewport.height, 0)));
  int lastX = 0;
  for (int x = 0; x < viewport.width; ++x) {
    const std::int64_t source = pictureCoordinate(view.originX, scale, viewport.left + x) - firstX;
    sourceColumn_[static_cast<std::size_t>(x)] =
        static_cast<int>(std::clamp<std::int64_t>(source, 0, viewport.width));
    lastX = sourceColumn_[static_cast<std::size_t>(x)];
  }
  int lastY = 0;
  for (int y = 0; y < viewport.height; ++y) {
    const std::int64_t source = pictureCoordinate(view.originY, scale, viewport.top + y) - firstY;
    sourceRow_[static_cast<std::size_t>(y)] =
        static_cast<int>(std::clamp<std::int64_t>(source, 0, viewport.height));
    lastY = sourceRow_[static_cast<std::size_t>(y)];
  }
  // A fresh canvas: white, and the drawing state the window's has at start.
  picture_ = Canvas(lastX + 1, lastY + 1, picture_.font());
  picture_.setFontHeight(14);
  picture_.setOrigin(firstX, firstY);
  line_.resize(static_cast<std::size_t>(std::max(viewport.width, 0)));
  presentedRevision_ = picture_.revision() - 1;
}

void MagnifiedView::present(Canvas& target, bool always) {
  if (!always && picture_.revision() == presentedRevision_) return;
  presentedRevision_ = picture_.revision();
  const int left = std::max(viewport_.left, 0);
  const int right = std::min(viewport_.right(), target.width());
  if (left >= right) return;
  int builtRow = -1;
  for (int y = std::max(viewport_.top, 0); y < std::min(viewport_.bottom(), target.height()); ++y) {
    const int source = sourceRow_[static_cast<std::size_t>(y - viewport_.top)];
    if (source != builtRow) {
      const Colour* row = picture_.row(source);
      for (int x = left; x < right; ++x) {
        line_[static_cast<std::size_t>(x - left)] =
            row[sourceColumn_[static_cast<std::size_t>(x - viewport_.left)]];
      }
      builtRow = source;
    }
    target.writeRow(y, left, line_.data(), right - left);
  }
}

}  // namespace zellnetz
