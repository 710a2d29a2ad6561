// The picture as a PCL print job.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_writer.h"
#include "outputs/canvas_rows.h"
#include "outputs/picture_export.h"
#include "outputs/picture_geometry.h"

namespace zellnetz {

namespace {

// Reset; A4, portrait, 6 lines per inch; the page-length sequence, kept byte
// for byte as this job has always carried it; perforation skip off;
// margins cleared; top margin one line; raster at the left edge; raster
// presentation; 300 dots per inch.
constexpr std::string_view kJobStart =
    "\x1B"
    "E"
    "\x1B&l26a0o6D"
    "\x1B&1l60P"
    "\x1B&l0L"
    "\x1B"
    "9"
    "\x1B&l1E"
    "\x1B*r0A"
    "\x1B*r2Q"
    "\x1B*t300R";
// End of raster graphics, then a reset, which ejects the page.
constexpr std::string_view kJobEnd =
    "\x1B*rB"
    "\x1B"
    "E";

// Two bits per pixel, the leftmost pixel highest; any colour but white is a
// printed dot (11).
void appendRasterBytes(std::string& out, const CanvasRowReader& reader, std::int64_t count) {
  for (std::int64_t j = 0; j < count; ++j) {
    unsigned byte = 0;
    for (int k = 0; k < 4; ++k) {
      byte <<= 2;
      if (reader.at(4 * j + k) != clWhite) byte |= 0b11;
    }
    out.push_back(static_cast<char>(byte));
  }
}

}  // namespace

FileStatus writePicturePcl(const Canvas& canvas, const std::string& path) {
  std::int64_t bytesPerRow = pclBytesPerRow(canvas.width());
  auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  if (auto error = writer->write(kJobStart)) return error;
  CanvasRowReader reader(canvas);
  std::string rasterRow = "\x1B*b" + std::to_string(bytesPerRow) + "W";
  const std::size_t prefixLength = rasterRow.size();
  std::int64_t bottom = static_cast<std::int64_t>(canvas.height()) - kPictureBottomMargin;
  for (std::int64_t y = kPclTopRow; y <= bottom; ++y) {
    reader.selectRow(y);
    rasterRow.resize(prefixLength);
    appendRasterBytes(rasterRow, reader, bytesPerRow);
    // Each surface row twice: a pixel prints as 2 × 2 dots.
    if (auto error = writer->write(rasterRow)) return error;
    if (auto error = writer->write(rasterRow)) return error;
  }
  if (auto error = writer->write(kJobEnd)) return error;
  return writer->close();
}

}  // namespace zellnetz
