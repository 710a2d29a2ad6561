// Encoding the canvas as PNG with libpng.
#include "views/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/file_writer.h"

namespace zellnetz {

namespace {

// Packs the canvas into three bytes per pixel, red first, row after row with no padding, which is
// the layout the row stride of 0 in encodePng tells libpng to expect.
std::vector<unsigned char> rgbBytes(const Canvas& canvas) {
  std::vector<unsigned char> bytes;
  // The cast comes first so that the product is computed in size_t, not in int.
  bytes.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 3);
  for (int y = 0; y < canvas.height(); ++y) {
    const Colour* row = canvas.row(y);
    for (int x = 0; x < canvas.width(); ++x) {
      // Each cast keeps the low 8 bits: 0x112233 becomes 0x11, 0x22, 0x33. readPng shifts them
      // back together.
      bytes.push_back(static_cast<unsigned char>(row[x] >> 16));
      bytes.push_back(static_cast<unsigned char>(row[x] >> 8));
      bytes.push_back(static_cast<unsigned char>(row[x]));
    }
  }
  return bytes;
}

// The encoded file in memory. libpng's simplified interface reports errors
// by its return value, so no longjmp crosses our frames.
bool encodePng(const Canvas& canvas, std::vector<unsigned char>& encoded) {
  const std::vector<unsigned char> pixels = rgbBytes(canvas);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width());
  image.height = static_cast<png_uint_32>(canvas.height());
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // This macro runs the encoder without an output buffer, just to learn the byte count; the second
  // run below fills the buffer.
  if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  encoded.resize(size);
  const bool written =
      png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  // libpng has set size to the bytes it actually wrote, so any excess is cut off here.
  encoded.resize(size);
  return written;
}

}  // namespace

std::optional<PngPicture> readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must follow the begin call, which stores the file's own format here, and precede
  // PNG_IMAGE_SIZE, which depends on it. libpng then converts to RGB whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  PngPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.reserve(bytes.size() / 3);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    picture.pixels.push_back(Colour{bytes[i]} << 16 | Colour{bytes[i + 1]} << 8 | bytes[i + 2]);
  }
  return picture;
}

FileStatus savePng(const Canvas& canvas, const std::string& path) {
  std::vector<unsigned char> encoded;
  // Encoding finishes before the writer is created, so a canvas that cannot be encoded leaves the
  // path untouched.
  if (canvas.width() == 0 || canvas.height() == 0 || !encodePng(canvas, encoded)) {
    // A picture without pixels has no PNG form; report it like a bad file.
    return FileError::fromErrno(EINVAL, path);
  }
  FileResult<FileWriter> writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  const std::string_view bytes(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  // A status that holds a value is an error; the writer is then abandoned instead of closed.
  if (FileStatus status = writer->write(bytes)) {
    writer->abandon();
    return status;
  }
  return writer->close();
}

}  // namespace zellnetz
