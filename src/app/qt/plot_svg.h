// The plot as an SVG file, for papers.
#pragma once

#include <QString>

#include "base/file_error.h"
#include "views/canvas.h"

namespace zellnetz {

// Writes the canvas as SVG through Qt's SVG generator: each run of pixels
// of one colour in a row becomes a rectangle, so the picture scales without
// blur and every pixel keeps its colour. White is the page. Replaces an
// earlier file only when complete.
[[nodiscard]] FileStatus writePlotSvg(const Canvas& canvas, const QString& path);

}  // namespace zellnetz
