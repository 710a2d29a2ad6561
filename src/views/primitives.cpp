// Circles, level fills and the command bar: the glyph primitives of every view.
#include "views/primitives.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "views/coordinates.h"
#include "views/integer_math.h"

namespace zellnetz {

namespace {

// Half-width of the chord of level i: Trunc(sqrt(r² - (r - i)²)), exact.
// The caller keeps i within 0 … 2r, where the radicand is not negative.
int chordHalfWidth(std::int64_t r, std::int64_t i) {
  const std::int64_t radicand = r * r - (r - i) * (r - i);
  return static_cast<int>(integerSquareRoot(static_cast<std::uint64_t>(radicand)));
}

void drawChord(Canvas& canvas, int x, int y, int r, int level) {
  const int d = chordHalfWidth(r, level);
  if (d == 0) return;
  const int row = clampedPosition(std::int64_t{y} + r - level);
  canvas.moveTo(clampedPosition(std::int64_t{x} - d), row);
  canvas.lineTo(clampedPosition(std::int64_t{x} + d), row);
}

// Whether every chord of the circle (x, y, r) lies off the surface.
bool discOffSurface(const Canvas& canvas, int x, int y, int r) {
  const std::int64_t radius = r;
  const std::int64_t left = canvas.originX();
  const std::int64_t top = canvas.originY();
  return std::int64_t{x} + radius <= left || std::int64_t{x} - radius >= left + canvas.width() ||
         std::int64_t{y} + radius < top || std::int64_t{y} - radius >= top + canvas.height();
}

// The chords of levels first … end - 1 of the circle (x, y, r).
struct ChordSpan {
  int x;
  int y;
  int r;
  int first;
  int end;
};

// The pen where drawing the chords of the span leaves it: at the right end
// of the last one that is not empty.
void moveToLastChordEnd(Canvas& canvas, const ChordSpan& span) {
  for (int level = span.end - 1; level >= span.first; --level) {
    const int d = chordHalfWidth(span.r, level);
    if (d == 0) continue;
    canvas.moveTo(clampedPosition(std::int64_t{span.x} + d),
                  clampedPosition(std::int64_t{span.y} + span.r - level));
    return;
  }
}

}  // namespace

void drawCircle(Canvas& canvas, int x, int y, int r) {
  canvas.ellipse(clampedPosition(std::int64_t{x} - r), clampedPosition(std::int64_t{y} - r),
                 clampedPosition(std::int64_t{x} + r), clampedPosition(std::int64_t{y} + r));
}

// Levels outside 0 … 2r + 1 (a potential level above 29, a negative weight
// level) are clamped into that range first: a level below 0 counts as 0 (the
// empty disc) and one above 2r + 1 as 2r + 1 (the full disc). The chords
// drawn then lie between levels 0 and 2r, so the radicand of the half-width
// is never negative. A negative radius draws nothing but still sets the pen.
void fillLevel(Canvas& canvas, const LevelFill& fill) {
  const auto [x, y, newLevel, r, oldLevel, colour] = fill;
  const int top = r < 0 ? 0 : 2 * std::min(r, std::numeric_limits<int>::max() / 2 - 1) + 1;
  const int to = std::clamp(newLevel, 0, top);
  const int from = std::clamp(oldLevel, 0, top);
  if (from < to) {
    canvas.setPenColour(colour);
    canvas.setPenStyle(PenStyle::Solid);
  } else {
    canvas.setPenColour(clWhite);
  }
  const int first = std::min(from, to);
  const int end = std::max(from, to);
  // Most cells of a large net lie outside the window.
  if (discOffSurface(canvas, x, y, r)) {
    moveToLastChordEnd(canvas, {x, y, r, first, end});
    return;
  }
  for (int level = first; level < end; ++level) drawChord(canvas, x, y, r, level);
}

void drawCommandBar(Canvas& canvas) {
  canvas.setPenColour(clLime);
  canvas.setBrushColour(clLime);
  canvas.rectangle(0, 0, canvas.width(), 19);
  canvas.setPenColour(clBlack);
  canvas.setBrushColour(clWhite);
}

}  // namespace zellnetz
