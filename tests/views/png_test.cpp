// Saving the canvas as PNG and reading it back.
#include "views/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::testFont;

// The index moves by 3 per column and by 5 per row modulo 7, so direct neighbours take different
// entries: (0,0) uses entry 0, (1,0) entry 3 and (0,1) entry 5. The last two colours have three
// different bytes each, which makes swapped colour channels show up as well.
Canvas patternCanvas(int width, int height) {
  Canvas canvas(width, height, testFont());
  const Colour colours[] = {clBlack, clRed, clLime, clBlue, clYellow, 0x123456, 0xFEDCBA};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) canvas.setPixel(x, y, colours[(x * 3 + y * 5) % 7]);
  }
  return canvas;
}

// The sizes are compared first, so the loops ask both pictures only for pixels they have. A failed
// ASSERT leaves just this helper; the calling test goes on.
void expectSamePixels(const PngPicture& picture, const Canvas& canvas) {
  ASSERT_EQ(picture.width, canvas.width());
  ASSERT_EQ(picture.height, canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      ASSERT_EQ(picture.at(x, y), canvas.getPixel(x, y)) << x << "," << y;
    }
  }
}

TEST(Png, SavedPixelsReadBackExactly) {
  testing::TempDir dir;
  const std::string path = (dir / "bild.png").string();
  const Canvas canvas = patternCanvas(37, 23);
  // savePng returns an optional error, so a false result means success.
  ASSERT_FALSE(savePng(canvas, path));
  const std::string bytes = testing::readFile(path);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const std::optional<PngPicture> picture = readPng(path);
  ASSERT_TRUE(picture);
  expectSamePixels(*picture, canvas);
}

TEST(Png, ReplacesAnEarlierFileWhole) {
  testing::TempDir dir;
  const std::string path = (dir / "bild.png").string();
  // The larger picture goes first, so that bytes left over from it would show if the second save
  // did not replace the whole file.
  ASSERT_FALSE(savePng(patternCanvas(200, 150), path));
  const Canvas small = patternCanvas(3, 2);
  ASSERT_FALSE(savePng(small, path));
  const std::optional<PngPicture> picture = readPng(path);
  ASSERT_TRUE(picture);
  expectSamePixels(*picture, small);
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(Png, FailuresAreReportedWithTheFileName) {
  testing::TempDir dir;
  const std::string missingDir = (dir / "fehlt" / "bild.png").string();
  const FileStatus status = savePng(patternCanvas(4, 4), missingDir);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->cause, FileErrorCause::NotFound);
  EXPECT_EQ(status->fileName, missingDir);

  // An earlier file survives a failed save of an empty picture.
  const std::string path = (dir / "bild.png").string();
  const Canvas earlier = patternCanvas(5, 5);
  ASSERT_FALSE(savePng(earlier, path));
  // A canvas of 0 × 0 must give an error, and the picture saved before must still read back
  // unchanged.
  EXPECT_TRUE(savePng(Canvas(0, 0, testFont()), path));
  expectSamePixels(*readPng(path), earlier);

  testing::writeFile(dir / "kein.png", "not a picture");
  EXPECT_FALSE(readPng((dir / "kein.png").string()));
  EXPECT_FALSE(readPng((dir / "nirgends.png").string()));
}

}  // namespace
}  // namespace zellnetz
