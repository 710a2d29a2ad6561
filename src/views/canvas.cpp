// The canvas's surface operations and their pixel rules.
#include "views/canvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "views/font.h"
#include "views/integer_math.h"

namespace zellnetz {

namespace {

// Every figure is computed in 64-bit coordinates so that boxes and lines
// reaching INT_MIN or INT_MAX neither overflow nor loop over pixels that lie
// outside the surface.
using Coord = std::int64_t;

int clampToInt(Coord value) {
  return static_cast<int>(
      std::clamp<Coord>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Hatch lines of the backward diagonal brush run through the pixels with
// x + y a multiple of this, so neighbouring figures share one pattern.
constexpr int kHatchSpacing = 8;

bool onHatchLine(int x, int y, int phase) { return (x + y + phase) % kHatchSpacing == 0; }

// Dotted pen: two pixels on, two off, counted along the line from its start.
bool dotOn(Coord step) { return (step / 2) % 2 == 0; }

// A line's minor axis: step i lies at minor0 + minorSign · offset(i), with
// offset(i) = floor((2 · i · minorAbs + steps) / (2 · steps)), and is on the
// surface when 0 <= minor < minorLimit.
struct MinorAxis {
  Coord steps;
  std::uint64_t minorAbs;
  Coord minor0;
  Coord minorSign;
  Coord minorLimit;
};

// The first step whose offset is at least k.
Coord firstStepReaching(const MinorAxis& axis, Coord k) {
  if (k <= 0) return 0;
  const auto steps = static_cast<std::uint64_t>(axis.steps);
  // 2 · i · minorAbs >= 2 · steps · k - steps
  const UInt128 needed = 2 * (UInt128{steps} * static_cast<std::uint64_t>(k)) - steps;
  const UInt128 per = 2 * UInt128{axis.minorAbs};
  const UInt128 step = (needed + per - 1) / per;
  return step > UInt128{static_cast<std::uint64_t>(axis.steps)} ? axis.steps
                                                                : static_cast<Coord>(step);
}

// Narrows first … last to the steps whose minor coordinate lies on the
// surface (offset grows with i, so they form one range); false when none
// does. Leaves out only steps the line would not paint anyway.
bool clipMinorSteps(const MinorAxis& axis, Coord& first, Coord& last) {
  if (axis.minorAbs == 0) return true;
  // The offsets that put the minor coordinate on the surface.
  const Coord lowest = axis.minorSign > 0 ? -axis.minor0 : axis.minor0 - axis.minorLimit + 1;
  const Coord highest = axis.minorSign > 0 ? axis.minorLimit - 1 - axis.minor0 : axis.minor0;
  if (highest < 0 || lowest > highest) return false;
  first = std::max(first, firstStepReaching(axis, lowest));
  last = std::min(last, firstStepReaching(axis, highest + 1) - 1);
  return first <= last;
}

// A row's pixels first … last; empty when first > last.
struct Span {
  Coord first;
  Coord last;
};

// The box of a rectangle or an ellipse with its corners in either order: it
// covers left <= x < right and top <= y < bottom.
struct Box {
  Coord left;
  Coord right;
  Coord top;
  Coord bottom;

  bool empty() const { return left == right || top == bottom; }
};

Box normalisedBox(Coord x1, Coord y1, Coord x2, Coord y2) {
  return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

// Pixel (x, y) lies in the ellipse inscribed in the box when its centre
// does: with doubled coordinates X = 2x + 1 - (left + right), Y likewise,
// A = right - left and B = bottom - top, that is X²·B² + Y²·A² <= A²·B².
// Computed exactly in 128-bit integers, so the figure is symmetric and
// touches all four sides of its box.
// a² · (b² - Y²) / b², the largest X² allowed in row Y. With a, b < 2^16
// (every glyph) the product stays below 2^64; otherwise it is taken in 128
// bits, where it stays below 2^128 since a, b < 2^32.
std::uint64_t ellipseLimit(std::uint64_t a, std::uint64_t b, std::uint64_t absY) {
  constexpr std::uint64_t kSmall = std::uint64_t{1} << 16;
  if (a < kSmall && b < kSmall) return a * a * (b * b - absY * absY) / (b * b);
  const UInt128 bSquared = UInt128{b} * b;
  const UInt128 rest = bSquared - UInt128{absY} * absY;
  // The quotient is at most a².
  return static_cast<std::uint64_t>(UInt128{a} * a * rest / bSquared);
}

Span ellipseSpan(Coord y, const Box& box) {
  const Coord bigY = 2 * y + 1 - (box.top + box.bottom);
  const auto a = static_cast<std::uint64_t>(box.right - box.left);
  const auto b = static_cast<std::uint64_t>(box.bottom - box.top);
  const auto absY = static_cast<std::uint64_t>(bigY < 0 ? -bigY : bigY);
  if (absY > b) return {1, 0};
  const auto maxX = static_cast<Coord>(integerSquareRoot(ellipseLimit(a, b, absY)));
  // |2x + 1 - (left + right)| <= maxX
  const Coord sum = box.left + box.right;
  return {ceilHalf(sum - 1 - maxX), floorHalf(sum - 1 + maxX)};
}

}  // namespace

Canvas::Canvas(int width, int height, const Font& font) : font_(&font) { resize(width, height); }

void Canvas::resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<Colour> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                              clWhite);
  const int keepWidth = std::min(width, width_);
  const int keepHeight = std::min(height, height_);
  for (int y = 0; y < keepHeight; ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepWidth,
                resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  pixels_ = std::move(resized);
  width_ = width;
  height_ = height;
  ++revision_;
}

void Canvas::setOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
  const int sum = static_cast<int>((Coord{x} + y) % kHatchSpacing);
  hatchPhase_ = sum < 0 ? sum + kHatchSpacing : sum;
}

void Canvas::writeRow(int y, int x, const Colour* colours, int count) {
  Colour* pixel = pixels_.data() + static_cast<std::size_t>(y) * width_ + x;
  std::uint64_t changed = 0;
  for (int k = 0; k < count; ++k) {
    changed += pixel[k] != colours[k] ? 1 : 0;
    pixel[k] = colours[k];
  }
  revision_ += changed;
}

void Canvas::plot(Coord x, Coord y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  paint(static_cast<int>(x), static_cast<int>(y), colour);
}

void Canvas::setPixel(int x, int y, Colour colour) {
  plot(Coord{x} - originX_, Coord{y} - originY_, colour);
}

std::optional<Colour> Canvas::getPixel(int x, int y) const {
  const Coord px = Coord{x} - originX_;
  const Coord py = Coord{y} - originY_;
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return std::nullopt;
  return pixels_[static_cast<std::size_t>(py) * width_ + static_cast<std::size_t>(px)];
}

void Canvas::moveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

// Bresenham's line from the current position, without its end point. The
// pixel of step i along the major axis lies round(i · |minor delta| / steps)
// away from the start on the minor axis (rounding half up); only the steps
// that land on the surface are visited, the first one's offset computed
// directly and every further one from the one before.
void Canvas::lineTo(int x, int y) {
  const Coord x0 = Coord{currentX_} - originX_;
  const Coord y0 = Coord{currentY_} - originY_;
  currentX_ = x;
  currentY_ = y;
  const Coord dx = Coord{x} - originX_ - x0;
  const Coord dy = Coord{y} - originY_ - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const Coord major0 = xMajor ? x0 : y0;
  const Coord minor0 = xMajor ? y0 : x0;
  const Coord majorDelta = xMajor ? dx : dy;
  const Coord minorDelta = xMajor ? dy : dx;
  const Coord steps = majorDelta < 0 ? -majorDelta : majorDelta;
  if (steps == 0) return;
  const Coord majorSign = majorDelta < 0 ? -1 : 1;
  const Coord minorSign = minorDelta < 0 ? -1 : 1;
  const auto minorAbs = static_cast<std::uint64_t>(minorDelta < 0 ? -minorDelta : minorDelta);
  const Coord minorLimit = xMajor ? height_ : width_;
  // A straight line off the surface sets no pixel.
  if (minorAbs == 0 && (minor0 < 0 || minor0 >= minorLimit)) return;

  // Steps whose major coordinate lies on the surface.
  const Coord majorLimit = xMajor ? width_ : height_;
  Coord first = 0;
  Coord last = steps - 1;
  if (majorSign > 0) {
    first = std::max<Coord>(first, -major0);
    last = std::min<Coord>(last, majorLimit - 1 - major0);
  } else {
    first = std::max<Coord>(first, major0 - (majorLimit - 1));
    last = std::min<Coord>(last, major0);
  }
  if (first > last) return;
  if (!clipMinorSteps({steps, minorAbs, minor0, minorSign, minorLimit}, first, last)) return;

  // offset = floor((2 · i · minorAbs + steps) / (2 · steps)), carried from
  // step to step as quotient and remainder. minorAbs <= steps, so the
  // remainder passes the divisor at most once a step.
  const auto divisor = 2 * static_cast<std::uint64_t>(steps);
  const UInt128 start = 2 * (UInt128{static_cast<std::uint64_t>(first)} * minorAbs) +
                        static_cast<std::uint64_t>(steps);
  auto offset = static_cast<Coord>(start / divisor);
  auto remainder = static_cast<std::uint64_t>(start % divisor);
  const std::uint64_t increment = 2 * minorAbs;
  const Colour colour = penColour_;
  const bool dotted = penStyle_ == PenStyle::Dot;
  for (Coord i = first; i <= last; ++i) {
    const Coord minor = minor0 + minorSign * offset;
    remainder += increment;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
    if (minor < 0 || minor >= minorLimit) continue;
    if (dotted && !dotOn(i)) continue;
    const Coord major = major0 + majorSign * i;
    if (xMajor) {
      paint(static_cast<int>(major), static_cast<int>(minor), colour);
    } else {
      paint(static_cast<int>(minor), static_cast<int>(major), colour);
    }
  }
}

// Most runs repaint what is already there (a label drawn again on the same
// background), so the pixels are compared in blocks before any is written.
void Canvas::paintRun(int y, int from, int to, Colour colour) {
  Colour* pixel = pixels_.data() + static_cast<std::size_t>(y) * width_;
  constexpr int kBlock = 8;
  std::uint64_t changed = 0;
  int x = from;
  for (; x + kBlock <= to; x += kBlock) {
    Colour difference = 0;
    for (int k = 0; k < kBlock; ++k) difference |= pixel[x + k] ^ colour;
    if (difference == 0) continue;
    for (int k = 0; k < kBlock; ++k) {
      changed += pixel[x + k] != colour ? 1 : 0;
      pixel[x + k] = colour;
    }
  }
  for (; x < to; ++x) {
    changed += pixel[x] != colour ? 1 : 0;
    pixel[x] = colour;
  }
  revision_ += changed;
}

void Canvas::fillSpan(int y, std::int64_t left, std::int64_t right, bool border) {
  if (y < 0 || y >= height_) return;
  const int from = static_cast<int>(std::max<Coord>(left, 0));
  const int to = static_cast<int>(std::min<Coord>(right, width_));
  if (from >= to) return;
  if (border) {
    paintRun(y, from, to, penColour_);
    return;
  }
  // A solid brush fills every pixel, the hatch only those on its lines.
  switch (brushStyle_) {
    case BrushStyle::Solid:
      paintRun(y, from, to, brushColour_);
      break;
    case BrushStyle::BDiagonal: {
      int x = from;
      while (!onHatchLine(x, y, hatchPhase_)) ++x;
      for (; x < to; x += kHatchSpacing) paint(x, y, brushColour_);
      break;
    }
    case BrushStyle::Clear:
      break;
  }
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const Box box = normalisedBox(Coord{x1} - originX_, Coord{y1} - originY_, Coord{x2} - originX_,
                                Coord{y2} - originY_);
  if (box.empty()) return;
  const Coord left = box.left;
  const Coord right = box.right;
  const Coord fromY = std::max<Coord>(box.top, 0);
  const Coord toY = std::min<Coord>(box.bottom, height_);
  for (Coord y = fromY; y < toY; ++y) {
    const int row = static_cast<int>(y);
    if (y == box.top || y == box.bottom - 1) {
      fillSpan(row, left, right, true);
      continue;
    }
    fillSpan(row, left, left + 1, true);
    if (brushStyle_ != BrushStyle::Clear) fillSpan(row, left + 1, right - 1, false);
    fillSpan(row, right - 1, right, true);
  }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  const Box box = normalisedBox(Coord{x1} - originX_, Coord{y1} - originY_, Coord{x2} - originX_,
                                Coord{y2} - originY_);
  if (box.empty()) return;
  // Every pixel of the figure lies in its box.
  if (box.right <= 0 || box.left >= width_) return;
  const Coord fromY = std::max<Coord>(box.top, 0);
  const Coord toY = std::min<Coord>(box.bottom, height_);
  if (fromY >= toY) return;
  Span above = ellipseSpan(fromY - 1, box);
  Span span = ellipseSpan(fromY, box);
  for (Coord y = fromY; y < toY; ++y) {
    const Span below = ellipseSpan(y + 1, box);
    if (span.first <= span.last) {
      // The outline is every inside pixel with a 4-neighbour outside: the
      // row's two ends and the parts not covered by the rows above and below.
      const Coord innerFirst = std::max({span.first + 1, above.first, below.first});
      const Coord innerLast = std::min({span.last - 1, above.last, below.last});
      const int row = static_cast<int>(y);
      if (innerFirst > innerLast) {
        fillSpan(row, span.first, span.last + 1, true);
      } else {
        fillSpan(row, span.first, innerFirst, true);
        if (brushStyle_ != BrushStyle::Clear) fillSpan(row, innerFirst, innerLast + 1, false);
        fillSpan(row, innerLast + 1, span.last + 1, true);
      }
    }
    above = span;
    span = below;
  }
}

int Canvas::textWidth(std::string_view text) const {
  return font_->textWidth(text, fontHeight_, fontBold_);
}

void Canvas::textOut(int logicalX, int logicalY, std::string_view text) {
  const Coord x = Coord{logicalX} - originX_;
  const Coord y = Coord{logicalY} - originY_;
  font_->glyphsOf(text, fontHeight_, fontBold_, glyphs_);
  // The text's width, and the box around its pixels.
  Coord width = 0;
  Box ink{std::numeric_limits<Coord>::max(), std::numeric_limits<Coord>::min(),
          std::numeric_limits<Coord>::max(), std::numeric_limits<Coord>::min()};
  for (const GlyphImage* glyph : glyphs_) {
    if (!glyph->pixels.empty()) {
      ink.left = std::min(ink.left, width + glyph->inkLeft);
      ink.right = std::max(ink.right, width + glyph->inkRight);
      ink.top = std::min<Coord>(ink.top, glyph->inkTop);
      ink.bottom = std::max<Coord>(ink.bottom, glyph->inkBottom);
    }
    width += glyph->advance;
  }
  const Coord right = x + width;
  if (brushStyle_ == BrushStyle::Solid && x < width_ && right > 0) {
    const Coord fromY = std::max<Coord>(y, 0);
    const Coord toY = std::min<Coord>(y + fontHeight_, height_);
    for (Coord row = fromY; row < toY; ++row) fillSpan(static_cast<int>(row), x, right, false);
  }
  const bool inkOnSurface = ink.left < ink.right && x + ink.right > 0 && x + ink.left < width_ &&
                            y + ink.bottom > 0 && y + ink.top < height_;
  if (inkOnSurface) drawGlyphs(x, y);
  currentX_ = clampToInt(Coord{logicalX} + width);
  currentY_ = logicalY;
}

// The glyphs of the last text, the first one's cell at (x, y).
void Canvas::drawGlyphs(Coord x, Coord y) {
  const Colour colour = fontColour_;
  Coord penX = x;
  for (const GlyphImage* glyph : glyphs_) {
    const Coord left = penX + glyph->inkLeft;
    const Coord right = penX + glyph->inkRight;
    const Coord top = y + glyph->inkTop;
    const Coord bottom = y + glyph->inkBottom;
    const bool outside = right <= 0 || left >= width_ || bottom <= 0 || top >= height_;
    const bool inside = left >= 0 && right <= width_ && top >= 0 && bottom <= height_;
    if (inside) {
      for (const auto& [gx, gy] : glyph->pixels) {
        paint(static_cast<int>(penX + gx), static_cast<int>(y + gy), colour);
      }
    } else if (!outside) {
      for (const auto& [gx, gy] : glyph->pixels) {
        const Coord px = penX + gx;
        const Coord py = y + gy;
        if (px >= 0 && py >= 0 && px < width_ && py < height_) {
          paint(static_cast<int>(px), static_cast<int>(py), colour);
        }
      }
    }
    penX += glyph->advance;
  }
}

}  // namespace zellnetz
