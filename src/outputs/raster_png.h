// Saving the raw spike raster as a black-on-white PNG file.
#pragma once

#include <string>

#include "base/file_error.h"
#include "views/raw_raster.h"

namespace zellnetz {

// The PNG's text chunks, one per line of the raster's facts.
inline constexpr const char* kRasterFirstStepKey = "Erster Schritt";
inline constexpr const char* kRasterStepsKey = "Schritte";
inline constexpr const char* kRasterCellsKey = "Zellen";
inline constexpr const char* kRasterStepsPerPixelKey = "Schritte je Pixel";
inline constexpr const char* kRasterCellsPerPixelKey = "Zellen je Pixel";

// An 8-bit grey PNG: black where a bin fired, white elsewhere, with the
// first step, the counts and the bin sides as text chunks. Replaces an
// earlier file only when complete; a raster without steps is refused as
// an invalid argument, as a picture without pixels is.
[[nodiscard]] FileStatus saveRawRasterPng(const RawRaster& raster, const std::string& path);

}  // namespace zellnetz
