// The picture as a 24-bit Windows bitmap file.
#include <array>
#include <cstdint>
#include <string>

#include "base/file_writer.h"
#include "outputs/canvas_rows.h"
#include "outputs/picture_export.h"
#include "outputs/picture_geometry.h"

namespace zellnetz {

namespace {

constexpr std::uint32_t kHeaderSize = 54;

class LittleEndian {
 public:
  void u16(std::uint16_t value) {
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFF));
    u16(static_cast<std::uint16_t>(value >> 16));
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string bitmapHeader(std::int64_t width, std::int64_t height) {
  // The size field has 32 bits; a window that large does not exist, but the
  // value is cut rather than overflowed.
  auto fileSize = static_cast<std::uint32_t>(kHeaderSize + 3 * width * height);
  LittleEndian out;
  out.u16(0x4D42);                              // file type "BM"
  out.u32(fileSize);                            // file size
  out.u16(0);                                   // reserved
  out.u16(0);                                   // reserved
  out.u32(kHeaderSize);                         // offset of the pixel data
  out.u32(40);                                  // info header size
  out.u32(static_cast<std::uint32_t>(width));   // width
  out.u32(static_cast<std::uint32_t>(height));  // height, positive: bottom-up rows
  out.u16(1);                                   // planes
  out.u16(24);                                  // bits per pixel
  out.u32(0);                                   // compression: none
  out.u32(0);                                   // image size
  out.u32(0);                                   // horizontal resolution
  out.u32(0);                                   // vertical resolution
  out.u32(0);                                   // colours used
  out.u32(0);                                   // important colours
  return out.bytes();
}

// Blue, green, red. Every colour of the surface, yellow included, is written
// with its own bytes; for the five colours of the views that is their exact
// translation.
void appendPixel(std::string& out, Colour colour) {
  out.push_back(static_cast<char>(colour & 0xFF));
  out.push_back(static_cast<char>((colour >> 8) & 0xFF));
  out.push_back(static_cast<char>((colour >> 16) & 0xFF));
}

}  // namespace

FileStatus writePictureBmp(const Canvas& canvas, const std::string& path) {
  std::int64_t width = bitmapWidth(canvas.width());
  std::int64_t height = bitmapHeight(canvas.height());
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  if (auto error = writer->write(bitmapHeader(width, height))) return error;
  CanvasRowReader reader(canvas);
  std::string row;
  row.reserve(static_cast<std::size_t>(3 * width));
  // Bottom-up: the lowest row of the picture comes first.
  std::int64_t bottom = static_cast<std::int64_t>(canvas.height()) - kPictureBottomMargin;
  for (std::int64_t y = bottom; y > bottom - height; --y) {
    reader.selectRow(y);
    row.clear();
    for (std::int64_t x = 0; x < width; ++x) appendPixel(row, reader.at(x));
    if (auto error = writer->write(row)) return error;
  }
  return writer->close();
}

}  // namespace zellnetz
