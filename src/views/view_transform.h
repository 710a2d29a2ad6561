// Where the net view's picture lands on the canvas: a scale and an origin.
#pragma once

#include <cstdint>

namespace zellnetz {

// A rectangle of canvas pixels: left <= x < left + width, likewise y.
struct CanvasRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool empty() const { return width <= 0 || height <= 0; }
};

// A box of the unzoomed picture: left <= x < right, top <= y < bottom, in
// the coordinates the net view draws with.
struct PictureBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  bool empty() const { return !(right > left) || !(bottom > top); }
};

// Zoom limits: the wheel and the keys zoom by kZoomStep per notch, up to
// kMaxScale pixels per picture pixel. kMinScale keeps a fit of a huge net
// above zero.
inline constexpr double kZoomStep = 1.25;
inline constexpr double kMaxScale = 4.0;
inline constexpr double kMinScale = 1.0 / 4096.0;

// The picture point (x, y) lands on the canvas at ((x - originX) · scale,
// (y - originY) · scale). Scale 1 with the origin at (0, 0) is the picture
// exactly as the views draw it unzoomed. Below scale 1 the net view is drawn
// as an overview; from 1 on it is the unzoomed picture, magnified.
struct ViewTransform {
  double scale = 1.0;
  double originX = 0.0;
  double originY = 0.0;

  bool isIdentity() const { return scale == 1.0 && originX == 0.0 && originY == 0.0; }
  bool isOverview() const { return scale < 1.0; }

  double toCanvasX(double x) const { return (x - originX) * scale; }
  double toCanvasY(double y) const { return (y - originY) * scale; }
  double toPictureX(double canvasX) const { return canvasX / scale + originX; }
  double toPictureY(double canvasY) const { return canvasY / scale + originY; }

  friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
};

// The part of a canvas of this size that a zoomed net view covers: all of it
// below the command bar.
CanvasRect netViewport(int canvasWidth, int canvasHeight);

// `scale` held within kMinScale … kMaxScale; NaN becomes 1.
double limitedScale(double scale);

// `view` at `scale`, with the picture point under the canvas point (x, y)
// staying where it is.
ViewTransform zoomedAround(const ViewTransform& view, double scale, double x, double y);

// The scale and origin that show all of `box` in `viewport`, centred, with a
// small margin; at most kMaxScale. An empty box gives the identity.
ViewTransform fittedTo(const PictureBox& box, const CanvasRect& viewport);

// `view`'s scale with the picture point (x, y) in the middle of `viewport`.
ViewTransform centredOn(const ViewTransform& view, double x, double y, const CanvasRect& viewport);

// Scale 1 around the middle of `viewport`, with the origin on whole pixels.
// When all of `box` lies in the viewport unzoomed, the identity: the picture
// exactly as it is drawn without zoom.
ViewTransform oneToOne(const ViewTransform& view, const PictureBox& box,
                       const CanvasRect& viewport);

// The next scale up (steps > 0) or down (steps < 0) by kZoomStep per step,
// stopping at 1 on the way through it and held within `lowest` …
// kMaxScale.
double steppedScale(double scale, int steps, double lowest);

}  // namespace zellnetz
