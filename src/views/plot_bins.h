// How the plots share items (cells or steps) among pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zellnetz {

// `items` items over `pixels` pixels. With more items than pixels, each
// pixel is one bin of consecutive items (bin j holds items
// floor(j * items / pixels) … floor((j + 1) * items / pixels) - 1); with
// fewer, each item is a bin of its own that spans whole pixels. Every item
// lies in exactly one bin, so none is lost to drawing.
class AxisBins {
 public:
  AxisBins() = default;
  AxisBins(std::uint64_t items, std::uint64_t pixels)
      : items_(items), pixels_(pixels), bins_(std::min(items, pixels)) {}

  std::uint64_t bins() const { return bins_; }
  std::uint64_t binOf(std::uint64_t item) const { return ((item + 1) * bins_ - 1) / items_; }
  std::uint64_t firstItem(std::uint64_t bin) const { return bin * items_ / bins_; }
  std::uint64_t itemsIn(std::uint64_t bin) const { return firstItem(bin + 1) - firstItem(bin); }
  std::uint64_t firstPixel(std::uint64_t bin) const { return bin * pixels_ / bins_; }
  // The bin drawn at `pixel` (0 <= pixel < pixels).
  std::uint64_t binAtPixel(std::uint64_t pixel) const {
    return ((pixel + 1) * bins_ - 1) / pixels_;
  }

 private:
  std::uint64_t items_ = 0;
  std::uint64_t pixels_ = 0;
  std::uint64_t bins_ = 0;
};

// The bin side of the raw raster (--raster): 1 up to `limit` items, else
// ⌈items / limit⌉, so that the picture is at most `limit` pixels on a side.
inline constexpr std::uint64_t kRawRasterLimit = 4096;
constexpr std::uint64_t rawBinSide(std::uint64_t items, std::uint64_t limit = kRawRasterLimit) {
  return items <= limit ? 1 : (items + limit - 1) / limit;
}

}  // namespace zellnetz
