// The stored character set (Windows-1252) and UTF-8: lines read from files,
// texts shown, and the reader that hands out every line in stored bytes.
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/text_file_reader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using namespace std::string_literals;

TEST(DecodeLine, UtfEightBecomesStoredBytesAndEverythingElseStays) {
  struct Case {
    std::string line;
    LineDecoding decoding;
    std::string stored;  // the line handed out
  };
  const Case cases[] = {
      {"z GRUEN 1 2", LineDecoding::AsStored, "z GRUEN 1 2"},
      // UTF-8 umlauts and sharp s: one byte each.
      {"z GR\xC3\x9CN 1 2", LineDecoding::Converted, "z GR\xDCN 1 2"},
      {"STRA\xC3\x9F"
       "E \xC3\xA4\xC3\xB6\xC3\xBC",
       LineDecoding::Converted,
       "STRA\xDF"
       "E \xE4\xF6\xFC"},
      // Windows-1252 beyond Latin-1: the euro sign and the curly quotes.
      {"\xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C", LineDecoding::Converted, "\x80 \x84x\x93"},
      // Latin-1 and Windows-1252 files are no UTF-8 and stay as stored.
      {"z GR\xDCN 1 2", LineDecoding::AsStored, "z GR\xDCN 1 2"},
      {"z STRA\xDF"
       "E",
       LineDecoding::AsStored,
       "z STRA\xDF"
       "E"},
      {"\x80\x84x\x93", LineDecoding::AsStored, "\x80\x84x\x93"},
      // Overlong forms, surrogates and cut sequences are no UTF-8.
      {"\xC0\x80", LineDecoding::AsStored, "\xC0\x80"},
      {"\xED\xA0\x80", LineDecoding::AsStored, "\xED\xA0\x80"},
      {"A\xC3", LineDecoding::AsStored, "A\xC3"},
      // Characters that Windows-1252 cannot hold.
      {"z \xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       LineDecoding::Unfit, ""},
      {"z \xF0\x9F\x98\x80", LineDecoding::Unfit, ""},
      // The C1 controls U+0080 and U+009F have no place: their bytes hold
      // "€" and "Ÿ" in Windows-1252, unlike in Latin-1.
      {"z \xC2\x80", LineDecoding::Unfit, ""},
      {"z \xC2\x9F", LineDecoding::Unfit, ""},
      // U+0081 is one of the five bytes that Windows-1252 leaves undefined:
      // it keeps its Latin-1 place.
      {"z \xC2\x81", LineDecoding::Converted, "z \x81"},
  };
  for (const Case& c : cases) {
    std::string converted;
    const LineDecoding decoding = decodeLine(c.line, converted);
    EXPECT_EQ(decoding, c.decoding) << c.line;
    if (decoding == LineDecoding::Converted) {
      EXPECT_EQ(converted, c.stored);
      // Shown again, the stored bytes are the UTF-8 that was read.
      EXPECT_EQ(utf8FromStored(converted), c.line);
    }
  }
}

TEST(Utf8FromStored, EveryByteShowsAsItsWindows1252Character) {
  EXPECT_EQ(utf8FromStored("GR\xDCN"), "GR\xC3\x9CN");
  EXPECT_EQ(utf8FromStored("\x80\x9F\xFF"), "\xE2\x82\xAC\xC5\xB8\xC3\xBF");
  // The five bytes the code page leaves out keep their Latin-1 value.
  EXPECT_EQ(utf8FromStored("\x81"), "\xC2\x81");
  EXPECT_EQ(utf8FromStored("plain"), "plain");
  for (int byte = 0; byte < 256; ++byte) {
    const std::string stored(1, static_cast<char>(byte));
    std::string back;
    const LineDecoding decoding = decodeLine(utf8FromStored(stored), back);
    EXPECT_EQ(byte < 0x80 ? stored : back, stored) << byte;
    EXPECT_EQ(decoding, byte < 0x80 ? LineDecoding::AsStored : LineDecoding::Converted) << byte;
  }
}

TEST(StoredFromUtf8, TakesWhatWindows1252HoldsAndNamesWhatItDoesNot) {
  struct Case {
    std::string utf8;
    std::optional<std::string> stored;
    std::string unfit;  // the first character that has no stored byte
  };
  const Case cases[] = {
      {"Z1", "Z1", ""},
      {"Z\xC3\xA4", "Z\xE4", ""},
      {"GR\xC3\x9CN", "GR\xDCN", ""},
      {"\xE2\x82\xAC"
       "1",
       "\x80"
       "1",
       ""},
      // The bytes that Windows-1252 leaves out come back from their
      // Latin-1 characters, as shown.
      {"\xC2\x81", "\x81", ""},
      {"", "", ""},
      // A check mark and a Greek letter have no byte; the first is named.
      {"A\xE2\x9C\x93\xCE\xB1", std::nullopt, "\xE2\x9C\x93"},
      {"\xF0\x9F\x98\x80", std::nullopt, "\xF0\x9F\x98\x80"},
      // No UTF-8 at all.
      {"Z\xE4", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storedFromUtf8(c.utf8), c.stored) << c.utf8;
    EXPECT_EQ(firstUnfitCharacter(c.utf8), c.unfit) << c.utf8;
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::string stored(1, static_cast<char>(byte));
    EXPECT_EQ(storedFromUtf8(utf8FromStored(stored)), stored) << byte;
  }
}

TEST(FileTextOfStored, ReadsBackAsTheStoredBytes) {
  struct Case {
    std::string stored;
    std::string written;
  };
  const Case cases[] = {
      {"z A 1 2", "z A 1 2"},
      // Latin-1 text is no UTF-8 and goes out as it is.
      {"z GR\xDCN 1 2", "z GR\xDCN 1 2"},
      {"\x80\x84x\x93", "\x80\x84x\x93"},
      // Bytes that happen to form UTF-8 go out as UTF-8, whether reading
      // would convert them ("Ã¼") or refuse them ("×Œ").
      {"\xC3\xBC", "\xC3\x83\xC2\xBC"},
      {"A\xD7\x8C", "A\xC3\x97\xC5\x92"},
  };
  for (const Case& c : cases) {
    const std::string written = fileTextOfStored(c.stored);
    EXPECT_EQ(written, c.written) << c.stored;
    std::string converted;
    const LineDecoding decoding = decodeLine(written, converted);
    EXPECT_EQ(decoding == LineDecoding::Converted ? converted : written, c.stored) << c.stored;
    EXPECT_NE(decoding, LineDecoding::Unfit) << c.stored;
  }
}

std::vector<std::string> linesOf(const std::string& bytes, std::optional<FileError>& failure) {
  testing::TempDir dir;
  testing::writeFile(dir / "f.txt", bytes);
  return testing::viewLines(dir / "f.txt", failure);
}

TEST(TextFileReader, HandsOutUtf8LinesInStoredBytes) {
  std::optional<FileError> failure;
  EXPECT_EQ(linesOf("z GR\xC3\x9CN 1 2\r\nz A 1 1\nSTRA\xC3\x9F"
                    "E\r",
                    failure),
            (std::vector<std::string>{"z GR\xDCN 1 2", "z A 1 1",
                                      "STRA\xDF"
                                      "E"}));
  EXPECT_FALSE(failure);
  EXPECT_EQ(linesOf("z GR\xDCN 1 2\r\n", failure), (std::vector<std::string>{"z GR\xDCN 1 2"}));
  EXPECT_FALSE(failure);

  // A character the stored set cannot hold is an error naming the line...
  const auto lines = linesOf("z A\r\nz \xC5\x81\xC3\xBC 1 1\r\nz C\r\n", failure);
  EXPECT_EQ(lines, (std::vector<std::string>{"z A"}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->cause, FileErrorCause::UnfitCharacter);
  EXPECT_EQ(failure->code, 2);
  // ... unless a line before it was no UTF-8: the file keeps its bytes.
  const auto mixed = linesOf("z GR\xDCN\r\nz \xC5\x81\xC3\xBC 1 1\r\nz C\r\n", failure);
  EXPECT_EQ(mixed, (std::vector<std::string>{"z GR\xDCN", "z \xC5\x81\xC3\xBC 1 1", "z C"}));
  EXPECT_FALSE(failure);
}

}  // namespace
}  // namespace zellnetz
