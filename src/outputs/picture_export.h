#pragma once

#include <string>

#include "net/file_error.h"
#include "views/canvas.h"

namespace zellnetz {

inline constexpr const char* kBitmapFile = "bild.bmp";
inline constexpr const char* kPclFile = "bild.pcl";
inline constexpr const char* kPngFile = "bild.png";

// The window below the command bar as a 24-bit bitmap.
[[nodiscard]] FileStatus writePictureBmp(const Canvas& canvas,
                                         const std::string& path = kBitmapFile);
// The same as an HP PCL raster job at 300 dots per inch.
[[nodiscard]] FileStatus writePicturePcl(const Canvas& canvas,
                                         const std::string& path = kPclFile);
// The whole canvas as a PNG file (an addition of ours to the two formats).
[[nodiscard]] FileStatus writePicturePng(const Canvas& canvas,
                                         const std::string& path = kPngFile);

}  // namespace zellnetz
