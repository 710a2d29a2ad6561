// The bitmap, PCL and PNG pictures, byte for byte.
#include "outputs/picture_export.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::TempDir;

// Checks the three picture writers by writing a canvas to a temporary file and taking the bytes
// apart again. The bitmap and PCL tests go through writeBmp and writePcl, and rasterRows cuts a
// PCL job into its rows after matching it against kJobStart and kJobEnd. Pixels set just inside
// and just outside an edge show which part of the canvas each format takes. The bitmap and PCL
// jobs crop the canvas, each with its own limits, while the PNG holds all of it and is decoded
// with libpng.
const std::string kJobStart =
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
// The literal is split before the E, as kJobStart is before its E and 9, because a hex escape
// takes in every hex digit that follows: "\x1BE" would be one escape, not ESC and a letter.
const std::string kJobEnd =
    "\x1B*rB\x1B"
    "E";

std::uint32_t u32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Little-endian: the highest byte goes in first and is shifted up by the others, so 36 00 00 00
  // gives 54. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}
// Returns 32 bits as u32At does, so that one field table can serve both widths. The bytes 42 4D
// ("BM") give 0x4D42.
std::uint32_t u16At(const std::string& bytes, std::size_t offset) {
  return static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1])
                                                         << 8;
}

std::string writeBmp(const Canvas& canvas) {
  TempDir dir;
  auto path = (dir / "bild.bmp").string();
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns a string.
  EXPECT_EQ(writePictureBmp(canvas, path), std::nullopt);
  return readFile(path);
}

std::string writePcl(const Canvas& canvas) {
  TempDir dir;
  auto path = (dir / "bild.pcl").string();
  EXPECT_EQ(writePicturePcl(canvas, path), std::nullopt);
  return readFile(path);
}

// The raster rows of a PCL job, checked against the job's frame.
std::vector<std::string> rasterRows(const std::string& job, std::size_t bytesPerRow) {
  std::vector<std::string> rows;
  EXPECT_EQ(job.substr(0, kJobStart.size()), kJobStart);
  EXPECT_EQ(job.substr(job.size() - kJobEnd.size()), kJobEnd);
  // Each row is ESC*b, the byte count in decimal, W and then that many raw bytes. For 197 the
  // header is 7 bytes long.
  const std::string head = "\x1B*b" + std::to_string(bytesPerRow) + "W";
  std::size_t at = kJobStart.size();
  // The end is found by the remaining length, not by searching for ESC, since raster data may hold
  // any byte value.
  while (at + kJobEnd.size() < job.size()) {
    if (job.compare(at, head.size(), head) != 0) {
      ADD_FAILURE() << "raster row header expected at " << at;
      // Without a matching header the position would not move, and the loop would not end.
      break;
    }
    at += head.size();
    rows.push_back(job.substr(at, bytesPerRow));
    at += bytesPerRow;
  }
  // Also catches a cut-off last row: substr would return fewer bytes without complaint, but the
  // position still moves on by the full count and misses the end.
  EXPECT_EQ(at + kJobEnd.size(), job.size());
  return rows;
}

TEST(PictureBmp, WindowOf800By600) {
  Canvas canvas(800, 600, testing::testFont());
  std::string file = writeBmp(canvas);
  // 54 header bytes and 784 · 554 pixels of 3 bytes: 54 + 1303008 = 1303062. The width follows
  // from (800 - 15) / 16 = 49 blocks of 16 columns, the height from 600 - 46.
  ASSERT_EQ(file.size(), 1303062u);
  struct Field {
    std::size_t offset;
    int size;
    std::uint32_t value;
    const char* name;
  };
  const Field fields[] = {
      {0, 2, 0x4D42, "file type BM"},
      {2, 4, 1303062, "file size"},
      {6, 2, 0, "reserved"},
      {8, 2, 0, "reserved"},
      {10, 4, 54, "pixel offset"},
      {14, 4, 40, "info header size"},
      {18, 4, 784, "width"},
      {22, 4, 554, "height"},
      {26, 2, 1, "planes"},
      {28, 2, 24, "bits per pixel"},
      {30, 4, 0, "compression"},
      {34, 4, 0, "image size"},
      {38, 4, 0, "horizontal resolution"},
      {42, 4, 0, "vertical resolution"},
      {46, 4, 0, "colours used"},
      {50, 4, 0, "important colours"},
  };
  for (const auto& f : fields) {
    std::uint32_t value = f.size == 2 ? u16At(file, f.offset) : u32At(file, f.offset);
    EXPECT_EQ(value, f.value) << f.name;
  }
  EXPECT_EQ(file.find_first_not_of('\xFF', 54), std::string::npos) << "a white window";
}

TEST(PictureBmp, ColoursAsBlueGreenRed) {
  struct Case {
    Colour colour;
    // Three colour bytes and the literal's closing zero. The comparison passes the length 3
    // explicitly, because a colour byte may itself be zero and would end a plain C string.
    const char bytes[4];
  };
  const Case cases[] = {
      {clBlack, "\x00\x00\x00"}, {clWhite, "\xFF\xFF\xFF"}, {clRed, "\x00\x00\xFF"},
      {clLime, "\x00\xFF\x00"},  {clBlue, "\xFF\x00\x00"},  {clYellow, "\x00\xFF\xFF"},
  };
  Canvas canvas(100, 80, testing::testFont());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    canvas.setPixel(static_cast<int>(i), 80 - 28, cases[i].colour);
  }
  std::string file = writeBmp(canvas);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Row y = H − 28 is the first one stored.
    EXPECT_EQ(file.substr(54 + 3 * i, 3), std::string(cases[i].bytes, 3))
        << "colour " << std::hex << cases[i].colour;
  }
}

TEST(PictureBmp, RowsBottomUpFrom19ToHeightMinus28) {
  const int width = 48, height = 60;  // picture 32 × 14
  Canvas canvas(width, height, testing::testFont());
  canvas.setPixel(0, 18, clBlack);           // above the picture
  canvas.setPixel(1, 19, clBlack);           // its top row
  canvas.setPixel(2, height - 28, clBlack);  // its bottom row
  canvas.setPixel(3, height - 27, clBlack);  // below it
  canvas.setPixel(31, 30, clRed);            // last column
  canvas.setPixel(32, 30, clRed);            // beyond the picture's width
  std::string file = writeBmp(canvas);
  // No padding is added: the width is a multiple of 16, so a row's byte count is already a
  // multiple of 4, as the bitmap format requires.
  const std::size_t rowBytes = std::size_t{3} * 32;
  ASSERT_EQ(file.size(), 54 + rowBytes * 14);
  // Filled in stored order, bottom row first. Surface rows 32, 30 and 19 are therefore expected as
  // stored rows 0, 2 and 13, and the three pixels outside the picture must not show up.
  std::vector<std::string> blackAt;  // "row:column" of every non-white pixel
  for (std::size_t row = 0; row < 14; ++row) {
    for (std::size_t x = 0; x < 32; ++x) {
      std::string pixel = file.substr(54 + row * rowBytes + 3 * x, 3);
      if (pixel != "\xFF\xFF\xFF") blackAt.push_back(std::to_string(row) + ":" + std::to_string(x));
    }
  }
  // Stored row r shows surface row H − 28 − r.
  EXPECT_EQ(blackAt, (std::vector<std::string>{"0:2", "2:31", "13:1"}));
}

TEST(PictureBmp, SmallWindows) {
  struct Case {
    int width, height;
    std::uint32_t pictureWidth, pictureHeight;
  };
  const Case cases[] = {
      {31, 47, 16, 1},                      // the smallest picture with a pixel
      {30, 47, 0, 1},    {14, 100, 0, 54},  // W − 15 < 0 truncates to a width of 0
      {0, 100, 0, 54},   {800, 46, 784, 0},
      {800, 45, 784, 0},  // lower than 46: a valid header of no rows
      {800, 10, 784, 0}, {800, 0, 784, 0},
  };
  // Width 31 gives (31 - 15) / 16 = 1 block of 16 columns, width 30 gives none. A height below 46
  // counts as 0, so the file is then just its 54 header bytes.
  for (const auto& c : cases) {
    Canvas canvas(c.width, c.height, testing::testFont());
    std::string file = writeBmp(canvas);
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(u32At(file, 18), c.pictureWidth) << c.width << "x" << c.height;
    EXPECT_EQ(u32At(file, 22), c.pictureHeight) << c.width << "x" << c.height;
    EXPECT_EQ(u32At(file, 2), file.size());
    EXPECT_EQ(file.size(), 54 + 3 * c.pictureWidth * c.pictureHeight);
  }
}

TEST(PicturePcl, WindowOf800By600) {
  Canvas canvas(800, 600, testing::testFont());
  std::string job = writePcl(canvas);
  std::vector<std::string> rows = rasterRows(job, 197);
  // Surface rows 20 to 572 make 553 rows, and each is sent twice.
  ASSERT_EQ(rows.size(), 2u * 553u);
  EXPECT_EQ(job.size(), kJobStart.size() + std::size_t{1106} * (7 + 197) + kJobEnd.size());
  // An untouched canvas is white, and white is sent as zero bits, the reverse of the bitmap's FF
  // bytes.
  for (const auto& row : rows) EXPECT_EQ(row, std::string(197, '\0'));
}

TEST(PicturePcl, JobStartAndEndBytes) {
  Canvas canvas(20, 40, testing::testFont());  // no surface rows at all
  std::string job = writePcl(canvas);
  // Written out in full instead of joined from kJobStart and kJobEnd, so that a mistake in those
  // constants, on which rasterRows relies, shows up here.
  const std::string expected =
      "\x1B\x45\x1B&l26a0o6D\x1B&1l60P\x1B&l0L\x1B\x39\x1B&l1E\x1B*r0A\x1B*r2Q\x1B*t300R"
      "\x1B*rB\x1B\x45";
  EXPECT_EQ(job, expected);
}

TEST(PicturePcl, TwoBitsPerPixelLeftmostHighest) {
  struct Case {
    std::vector<std::pair<int, Colour>> pixels;  // x offsets within byte 2
    unsigned char byte;
  };
  // The pixel at offset k sets both bits of 3 << (6 - 2k), that is 192, 48, 12 or 3. Any colour
  // but white counts as ink: red at 0 and lime at 3 give 192 + 3 = 195.
  const Case cases[] = {
      {{}, 0},
      {{{0, clBlack}}, 192},
      {{{1, clBlack}}, 48},
      {{{2, clBlack}}, 12},
      {{{3, clBlack}}, 3},
      {{{0, clBlack}, {1, clBlack}, {2, clBlack}, {3, clBlack}}, 255},
      {{{0, clRed}, {3, clLime}}, 195},
      {{{1, clBlue}, {2, clYellow}}, 60},
  };
  for (const auto& c : cases) {
    Canvas canvas(40, 50, testing::testFont());  // 7 bytes per row, rows 20 … 22
    // Byte 2 covers columns 8 to 11. Row 21 is the second of three surface rows, so its two copies
    // are raster rows 2 and 3.
    for (const auto& [x, colour] : c.pixels) canvas.setPixel(8 + x, 21, colour);
    std::vector<std::string> rows = rasterRows(writePcl(canvas), 7);
    ASSERT_EQ(rows.size(), 6u);
    std::string expected(7, '\0');
    expected[2] = static_cast<char>(c.byte);
    EXPECT_EQ(rows[0], std::string(7, '\0'));
    EXPECT_EQ(rows[1], std::string(7, '\0'));
    EXPECT_EQ(rows[2], expected) << "byte " << int{c.byte};
    EXPECT_EQ(rows[3], expected) << "each row twice";
    EXPECT_EQ(rows[4], std::string(7, '\0'));
  }
}

TEST(PicturePcl, RowsFrom20ToHeightMinus28) {
  Canvas canvas(19, 60, testing::testFont());  // 2 bytes per row, rows 20 … 32
  canvas.setPixel(0, 19, clBlack);             // above the job
  canvas.setPixel(1, 20, clBlack);             // first row
  canvas.setPixel(7, 32, clBlack);             // last row, last column
  canvas.setPixel(8, 25, clBlack);             // beyond the job's columns
  canvas.setPixel(2, 33, clBlack);             // below the job
  std::vector<std::string> rows = rasterRows(writePcl(canvas), 2);
  ASSERT_EQ(rows.size(), 26u);
  std::vector<std::string> expected(26, std::string(2, '\0'));
  // Column 1 is the second pixel of the first byte, 0x30. Column 7 is the last pixel of the second
  // byte, 0x03. The explicit length keeps the zero bytes in the strings.
  expected[0] = expected[1] = std::string("\x30\x00", 2);
  expected[24] = expected[25] = std::string("\x00\x03", 2);
  EXPECT_EQ(rows, expected);
}

TEST(PicturePcl, NarrowWindowsNeverSendANegativeCount) {
  struct Case {
    int width;
    std::size_t bytesPerRow;
  };
  // The counts fit (W - 15) / 4 + 1 with division truncating towards zero and a floor of 0. Width
  // 12 gives 0 + 1 = 1, width 11 gives -1 + 1 = 0, and width 7 would give -1 but is held at 0.
  const Case cases[] = {
      {800, 197}, {19, 2}, {18, 1}, {15, 1}, {12, 1}, {11, 0}, {7, 0}, {3, 0}, {0, 0},
  };
  for (const auto& c : cases) {
    Canvas canvas(c.width, 49, testing::testFont());  // rows 20 and 21
    std::vector<std::string> rows = rasterRows(writePcl(canvas), c.bytesPerRow);
    // Even with a count of 0 each row still sends its header, so the two surface rows always make
    // four raster rows.
    EXPECT_EQ(rows.size(), 4u) << "width " << c.width;
  }
}

TEST(PicturePng, WholeCanvasWithItsColours) {
  Canvas canvas(30, 20, testing::testFont());
  // Two opposite corners, so a picture cropped like the other two formats would fail.
  canvas.setPixel(0, 0, clRed);
  canvas.setPixel(29, 19, clBlue);
  canvas.setPixel(5, 7, clYellow);
  TempDir dir;
  auto path = (dir / "bild.png").string();
  ASSERT_EQ(writePicturePng(canvas, path), std::nullopt);

  png_image image{};
  // libpng's simplified interface checks the version, so it has to be set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
  // Chosen between begin and finish: it makes libpng convert to three bytes per pixel, and the
  // buffer size on the next line depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
  // The loops below index with a fixed 30 by 20, so a different size must stop the test before
  // they run.
  ASSERT_EQ(image.width, 30u);
  ASSERT_EQ(image.height, 20u);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const unsigned char* p = &pixels[std::size_t{3} * static_cast<std::size_t>(y * 30 + x)];
      // A Colour holds red in its high byte and blue in its low byte, the order the decoded bytes
      // come in.
      Colour read = static_cast<Colour>(p[0] << 16 | p[1] << 8 | p[2]);
      ASSERT_EQ(read, *canvas.getPixel(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace zellnetz
