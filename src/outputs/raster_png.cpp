// Encoding the raw raster as a grey PNG and adding its text chunks.
#include "outputs/raster_png.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_writer.h"

namespace zellnetz {

namespace {

// The signature and the header chunk of every PNG: text chunks go after it.
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;

// CRC-32 as PNG chunks need it, worked bit by bit from the lowest bit, with the register inverted
// at the start and the end.
std::uint32_t crc32Of(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    // The cast keeps a char above 127 from being sign-extended into the upper 24 bits.
    crc ^= static_cast<unsigned char>(byte);
    // 0U - (crc & 1U) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return crc ^ 0xFFFFFFFFU;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
  // The highest byte goes first: 300 gives 0, 0, 1, 44.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// One tEXt chunk: keyword, a zero byte, the text (Latin-1).
std::string textChunk(std::string_view keyword, std::string_view text) {
  std::string typeAndData = "tEXt";
  typeAndData += keyword;
  typeAndData.push_back('\0');
  typeAndData += text;
  std::string chunk;
  // The length counts the data without the four type bytes, while the checksum below covers both.
  // "Zellen" with "100" gives 6 + 1 + 3 = 10.
  appendBigEndian(chunk, static_cast<std::uint32_t>(typeAndData.size() - 4));
  chunk += typeAndData;
  appendBigEndian(chunk, crc32Of(typeAndData));
  return chunk;
}

// Calls libpng twice, first to learn the size and then to encode. The row stride of 0 means
// tightly packed rows, so raster.fired must hold width × height entries, row by row.
bool encodeGrey(const RawRaster& raster, std::string& encoded) {
  std::vector<unsigned char> grey(raster.fired.size());
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = raster.fired[i] != 0 ? 0 : 255;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(raster.width);
  image.height = static_cast<png_uint_32>(raster.height);
  image.format = PNG_FORMAT_GRAY;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, grey.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  encoded.resize(size);
  const bool written =
      png_image_write_to_memory(&image, encoded.data(), &size, 0, grey.data(), 0, nullptr) != 0;
  png_image_free(&image);
  // The second call stores the number of bytes written in size, so the string is cut to that.
  encoded.resize(size);
  // The caller inserts at kHeaderEnd, which must lie within the string.
  return written && encoded.size() > kHeaderEnd;
}

}  // namespace

FileStatus saveRawRasterPng(const RawRaster& raster, const std::string& path) {
  std::string encoded;
  if (raster.width == 0 || raster.height == 0 || !encodeGrey(raster, encoded)) {
    return FileError::fromErrno(EINVAL, path);
  }
  const std::pair<const char*, std::string> facts[] = {
      {kRasterFirstStepKey, std::to_string(raster.firstStep)},
      {kRasterStepsKey, std::to_string(raster.steps)},
      {kRasterCellsKey, std::to_string(raster.cells)},
      {kRasterStepsPerPixelKey, std::to_string(raster.stepsPerPixel)},
      {kRasterCellsPerPixelKey, std::to_string(raster.cellsPerPixel)},
  };
  std::string chunks;
  for (const auto& [keyword, text] : facts) chunks += textChunk(keyword, text);
  // Offset 33 is just behind the header chunk; each chunk carries its own checksum, so the bytes
  // after it can move unchanged.
  encoded.insert(kHeaderEnd, chunks);

  FileResult<FileWriter> writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  if (FileStatus status = writer->write(encoded)) {
    writer->abandon();
    return status;
  }
  return writer->close();
}

}  // namespace zellnetz
