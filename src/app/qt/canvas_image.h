// Copies between the program's canvas and Qt's images.
#pragma once

#include <QImage>

#include "views/canvas.h"

namespace zellnetz {

// A copy of the canvas as a 32-bit RGB image.
QImage imageOf(const Canvas& canvas);

// A canvas holding `image`'s pixels; `font` as every canvas needs one.
Canvas canvasOf(const QImage& image, const Font& font);

}  // namespace zellnetz
