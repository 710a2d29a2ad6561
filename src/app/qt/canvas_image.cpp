// Canvas to image and back.
#include "canvas_image.h"

namespace zellnetz {

// Copies pixels between the canvas and Qt images through the 32-bit RGB format, so that neither
// result depends on its source; a canvas without area gives a null image.
QImage imageOf(const Canvas& canvas) {
  if (canvas.width() <= 0 || canvas.height() <= 0) return {};
  const QImage view(reinterpret_cast<const uchar*>(canvas.row(0)), canvas.width(), canvas.height(),
                    static_cast<qsizetype>(canvas.width()) * 4, QImage::Format_RGB32);
  // The view only borrows the canvas's memory; the copy owns its pixels.
  return view.copy();
}

Canvas canvasOf(const QImage& image, const Font& font) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Canvas canvas(rgb.width(), rgb.height(), font);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) canvas.setPixel(x, y, line[x] & 0xFFFFFFu);
  }
  return canvas;
}

}  // namespace zellnetz
