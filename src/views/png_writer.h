// Saving the canvas as a PNG file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/file_error.h"
#include "views/canvas.h"

namespace zellnetz {

// Saves the canvas as a 24-bit RGB PNG file. The file replaces an earlier
// one only when it is complete; on failure the earlier file stays.
[[nodiscard]] FileStatus savePng(const Canvas& canvas, const std::string& path);

// A picture read back from a PNG file, row by row from the top.
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;

  Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads any PNG file as RGB; empty when the file is missing or not a PNG.
std::optional<PngPicture> readPng(const std::string& path);

}  // namespace zellnetz
