// Writing the window as a bitmap, a PCL job or a PNG file.
#pragma once

#include <string>

#include "base/file_error.h"
#include "views/canvas.h"

namespace zellnetz {

inline constexpr const char* kBitmapFile = "bild.bmp";
inline constexpr const char* kPclFile = "bild.pcl";
inline constexpr const char* kPngFile = "bild.png";

// The window below the command bar (rows 19 … H − 28, columns from 0 in
// whole groups of 16) as a 24-bit bitmap, rows bottom-up. Every colour is
// written as its own blue, green and red bytes, so yellow is 0, 255, 255;
// a point outside the surface is white. A window lower than 46 pixels gives
// a valid 54-byte file of height 0.
[[nodiscard]] FileStatus writePictureBmp(const Canvas& canvas,
                                         const std::string& path = kBitmapFile);
// The same from row 20 as an HP PCL raster job at 300 dots per inch: every
// surface row sent twice, two bits per pixel, any colour but white printed.
[[nodiscard]] FileStatus writePicturePcl(const Canvas& canvas, const std::string& path = kPclFile);
// The whole canvas as a PNG file (an addition of ours to the two formats).
[[nodiscard]] FileStatus writePicturePng(const Canvas& canvas, const std::string& path = kPngFile);

}  // namespace zellnetz
