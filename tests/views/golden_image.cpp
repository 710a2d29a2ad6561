// Comparing the canvas with a PNG fixture pixel by pixel.
#include "views/golden_image.h"

#include <png.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "support/test_support.h"
#include "views/png_writer.h"

namespace zellnetz::testing {

namespace {

// Checks a canvas against a stored PNG, or rewrites that PNG when the environment asks for it.
// readPng decodes the file into packed RGB bytes in a Picture; compareWithGolden checks the size
// before the pixels and returns the first difference as text.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool readPng(const std::string& path, Picture& picture) {
  png_image image{};
  // libpng requires the version to be set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Makes libpng convert to three bytes per pixel; PNG_IMAGE_SIZE depends on it, so it comes
  // first.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

bool updating() {
  const char* flag = std::getenv("ZELLNETZ_UPDATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

}  // namespace

std::string compareWithGolden(const Canvas& canvas, const std::string& name) {
  const std::string path = fixture("views/" + name + ".png").string();
  if (updating()) {
    if (auto error = savePng(canvas, path)) return "cannot write " + path + ": " + error->text();
    return {};
  }
  Picture golden;
  if (!readPng(path, golden)) return "cannot read " + path;
  if (golden.width != canvas.width() || golden.height != canvas.height()) {
    return "size differs from " + path;
  }
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // The size check above keeps this index in range. At width 200, pixel (5, 2) starts at (2 *
      // 200 + 5) * 3 = 1215.
      const unsigned char* p = &golden.rgb[(static_cast<std::size_t>(y) * golden.width + x) * 3];
      const Colour expected = (Colour{p[0]} << 16) | (Colour{p[1]} << 8) | p[2];
      if (canvas.row(y)[x] != expected) {
        return "first difference from " + path + " at (" + std::to_string(x) + ", " +
               std::to_string(y) + ")";
      }
    }
  }
  return {};
}

}  // namespace zellnetz::testing
