// The whole window as a PNG file.
#include "outputs/picture_export.h"
#include "views/png_writer.h"

namespace zellnetz {

// Unlike the bitmap and the print job, the PNG keeps the whole window,
// command bar and frame included: it is meant for the screen, not for paper.
FileStatus writePicturePng(const Canvas& canvas, const std::string& path) {
  return savePng(canvas, path);
}

}  // namespace zellnetz
