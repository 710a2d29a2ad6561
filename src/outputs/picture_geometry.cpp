// The parts of the window that the picture files show.
#include "outputs/picture_geometry.h"

#include <algorithm>

namespace zellnetz {

std::int64_t bitmapWidth(int canvasWidth) {
  // Integer division truncates toward zero, like the real division the
  // formula uses, so -14 / 16 is 0 and the width stays 0 for tiny windows.
  return std::max<std::int64_t>(0, 16 * ((static_cast<std::int64_t>(canvasWidth) - 15) / 16));
}

std::int64_t bitmapHeight(int canvasHeight) {
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(canvasHeight) - 46);
}

std::int64_t pclBytesPerRow(int canvasWidth) {
  return std::max<std::int64_t>(0, (static_cast<std::int64_t>(canvasWidth) - 15) / 4 + 1);
}

}  // namespace zellnetz
