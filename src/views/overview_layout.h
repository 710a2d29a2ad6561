// How large the overview's marks are: the net's grid pitch and the span of a mark on each axis.
#pragma once

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"
#include "views/view_transform.h"

namespace zellnetz {

// The most common distance between neighbouring placed cells of the net, in
// picture pixels: between cells side by side in a row (x) and one above
// the other in a column (y); 0 on an axis where no two cells share a row
// (a column).
struct GridPitch {
  double x = 0.0;
  double y = 0.0;
};

GridPitch gridPitchOf(const Net& net, const Options& options, const Edition& edition);

// Below this many canvas pixels between neighbouring marks the gap would
// come and go from one pair of marks to the next (the pitch is seldom a
// whole number of pixels): the marks touch instead.
inline constexpr int kMinMarkGap = 2;
// When the marks touch along one axis, they touch along the other too as
// long as its pitch is below this many canvas pixels: rows (columns) of
// touching marks with white lines between them would show stripes the net
// does not have.
inline constexpr double kTouchingPitch = 8.0;

// One axis of the overview's marks at a scale. With a known pitch a cell
// owns the canvas pixels from its centre less half the pitch to its centre
// plus half the pitch, every edge rounded down on its own, so neighbouring
// cells of a grid share their edges exactly; the mark keeps `gap` pixels of
// that free (the same number for every mark, so the gaps stay even), or
// covers all of it when the gap would be narrower than kMinMarkGap (or
// the marks touch along the other axis, see markAxes).
// Without a pitch the mark is `extent` wide around the centre.
struct MarkAxis {
  double pitch = 0.0;   // picture pixels; 0 when unknown
  double extent = 0.0;  // the mark's own size in picture pixels
  double scale = 1.0;
  double origin = 0.0;  // the picture coordinate at canvas coordinate 0
  int gap = 0;          // canvas pixels kept free between neighbouring marks

  MarkAxis(double gridPitch, double ownExtent, double viewScale, double viewOrigin);

  // Whether neighbouring marks keep a gap between them (always so without
  // a pitch).
  bool separated() const { return !touching(); }
  // The first canvas pixel of the mark centred on picture coordinate
  // `centre`, and the one past its last; at least one pixel.
  struct Span {
    int first;
    int end;
  };
  Span span(double centre) const;
  // The size of the narrowest mark along this axis in canvas pixels: every
  // mark is this wide or one pixel wider.
  int narrowest() const;
  // Whether the marks touch along this axis.
  bool touching() const { return pitch > 0.0 && gap == 0; }
};

// Both axes of the marks of cells whose own mark is `extentX` × `extentY`
// picture pixels, as `view` shows them.
struct MarkAxes {
  MarkAxis x;
  MarkAxis y;
};
MarkAxes markAxes(const GridPitch& pitch, double extentX, double extentY,
                  const ViewTransform& view);

}  // namespace zellnetz
