// Text file reading and writing: line ends, long lines, failures.
#include <gtest/gtest.h>

#include <cerrno>

#include "base/file_writer.h"
#include "base/sys_io.h"
#include "base/text_file_reader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using namespace std::string_literals;
using testing::readFile;
using testing::TempDir;
using testing::viewLines;
using testing::writeFile;

std::vector<std::string> readAllLines(const std::filesystem::path& path) {
  auto reader = TextFileReader::open(path.string());
  EXPECT_TRUE(reader.ok());
  std::vector<std::string> lines;
  while (!reader->atEnd()) {
    std::string line;
    EXPECT_FALSE(reader->readLine(line).has_value());
    lines.push_back(line);
  }
  return lines;
}

TEST(TextFileReader, LineEndsOfEveryKind) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\x1a"
       "b\r\nc",
       {"a"}},
      {"\x1a", {}},
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    writeFile(dir / "f.txt", c.bytes);
    EXPECT_EQ(readAllLines(dir / "f.txt"), c.lines) << "bytes: " << c.bytes;
  }
}

TEST(TextFileReader, LongLineIsReadWhole) {
  TempDir dir;
  std::string line(300000, 'x');
  writeFile(dir / "f.txt", line + "\r\nend");
  EXPECT_EQ(readAllLines(dir / "f.txt"), (std::vector<std::string>{line, "end"}));
}

TEST(TextFileReader, LineEndsAtEveryOffsetOfALargeFile) {
  // Lines of every length from 1 to 41 bytes, with control characters and high
  // bytes that are no line ends, and every kind of line end, so that ends
  // fall at each place of an 8-byte word and on the edges of the buffer.
  const std::string filler = "ab\t\x1b\x19\x01\xff\x80 \x0b\x0c\x1c"s;
  const std::string ends[] = {"\r\n", "\r", "\n"};
  std::vector<std::string> lines;
  std::string text;
  for (std::size_t n = 0; text.size() < 700'000; ++n) {
    std::string line;
    for (std::size_t i = 0; i <= n % 41; ++i) line += filler[(n + i) % filler.size()];
    text += line + ends[n % 3];
    lines.push_back(std::move(line));
  }
  TempDir dir;
  writeFile(dir / "f.txt", text);
  EXPECT_EQ(readAllLines(dir / "f.txt"), lines);
}

// The reader fills its buffer 256 KB at a time: a CR that is the last byte
// of the first fill and the LF that begins the next one are one line end,
// whether the line is taken as a copy or as a view.
TEST(TextFileReader, CrLfSplitByTheEndOfAReadBlockIsOneLineEnd) {
  constexpr std::size_t kBlock = std::size_t{1} << 18;
  std::string text;
  std::vector<std::string> lines;
  for (int n = 0; text.size() + 40 < kBlock - 1; ++n) {
    lines.push_back("c Z" + std::to_string(n) + " 1.5 2");
    text += lines.back() + "\r\n";
  }
  lines.push_back(std::string(kBlock - 1 - text.size(), 'x'));
  text += lines.back() + "\r\n";
  ASSERT_EQ(text[kBlock - 1], '\r');
  ASSERT_EQ(text[kBlock], '\n');
  lines.insert(lines.end(), {"z A 1 2", "s 10"});
  text += "z A 1 2\r\ns 10\r\n";
  TempDir dir;
  writeFile(dir / "f.txt", text);
  EXPECT_EQ(readAllLines(dir / "f.txt"), lines);

  FileStatus failure;
  EXPECT_EQ(viewLines(dir / "f.txt", failure), lines);
  EXPECT_FALSE(failure);
}

// The line end scan tells which lines need decoding: a UTF-8 "Ü" at every
// place of a line, so that it falls in each byte of an 8-byte word, right
// before the line end and across the end of a read block, comes out as the
// one stored byte, through copies and views alike.
TEST(TextFileReader, Utf8IsDecodedWhereverItStandsInTheLine) {
  const std::string ends[] = {"\r\n", "\r", "\n"};
  std::vector<std::string> lines;
  std::string text;
  for (std::size_t n = 0; text.size() < 600'000; ++n) {
    const std::size_t length = n % 37;
    const std::size_t at = n % (length + 1);
    text += std::string(at, 'a') + "\xC3\x9C" + std::string(length - at, 'b') + ends[n % 3];
    lines.push_back(std::string(at, 'a') + "\xDC" + std::string(length - at, 'b'));
    // A plain line after it, whose first bytes the scan may see with it.
    text += "c x\r\n";
    lines.emplace_back("c x");
  }
  TempDir dir;
  writeFile(dir / "f.txt", text);
  EXPECT_EQ(readAllLines(dir / "f.txt"), lines);
  FileStatus failure;
  EXPECT_EQ(viewLines(dir / "f.txt", failure), lines);
  EXPECT_FALSE(failure);
}

// A UTF-8 line with a character that the stored set cannot hold ends the
// reading with an error that names the file and the line; the lines before
// it are read as usual. The character may stand beyond the first read block.
TEST(TextFileReader, Utf8ThatLatin1CannotHoldIsAnErrorNamingTheLine) {
  struct Case {
    std::string text;
    std::vector<std::string> before;
    int line;
  };
  const std::string longLine(300'000, 'x');
  const Case cases[] = {
      {"z GR\xC3\x9CN 1 2\r\n\r\nz \xC5\x81\xC3\xB3"
       "d 1 4\r\nz A 1 1\r\n",
       {"z GR\xDCN 1 2", ""},
       3},
      {"\xF0\x9F\x98\x80", {}, 1},
      {"a\n" + longLine + "\xE2\x82\xAC\xE2\x86\x92\r\nb", {"a"}, 2},
  };
  TempDir dir;
  for (const Case& c : cases) {
    writeFile(dir / "f.txt", c.text);
    FileStatus failure;
    EXPECT_EQ(viewLines(dir / "f.txt", failure), c.before);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), "Zeichen au\u00dferhalb von Latin-1 (Windows-1252) in Zeile " +
                                   std::to_string(c.line));
    EXPECT_EQ(failure->fileName, (dir / "f.txt").string());

    auto reader = TextFileReader::open((dir / "f.txt").string());
    ASSERT_TRUE(reader.ok());
    std::string line;
    FileStatus copied;
    while (!copied && !reader->atEnd()) copied = reader->readLine(line);
    EXPECT_EQ(copied, failure);
    EXPECT_TRUE(reader->atEnd());
  }
}

TEST(TextFileReader, LinesAsViewsAndTheBytesBufferedAhead) {
  TempDir dir;
  writeFile(dir / "f.txt", "z A\r\nc A 1 1\r\nc A\r");
  auto reader = TextFileReader::open((dir / "f.txt").string());
  ASSERT_TRUE(reader.ok());
  std::string_view line;
  ASSERT_FALSE(reader->readLine(line).has_value());
  EXPECT_EQ(line, "z A");
  EXPECT_EQ(reader->bufferedAhead(), "c A 1 1\r\nc A\r");
  EXPECT_EQ(reader->bufferedAheadOffset(), 5u);
  ASSERT_FALSE(reader->readLine(line).has_value());
  EXPECT_EQ(line, "c A 1 1");
  EXPECT_EQ(reader->bufferedAheadOffset(), 14u);
  ASSERT_FALSE(reader->readLine(line).has_value());
  EXPECT_EQ(line, "c A");
  EXPECT_TRUE(reader->atEnd());
  EXPECT_EQ(reader->bufferedAhead(), "");
}

TEST(TextFileReader, OpenFailuresCarryTextAndName) {
  TempDir dir;
  struct Case {
    std::string path;
    std::string text;
  };
  const Case cases[] = {
      {(dir / "missing.txt").string(), "Datei nicht gefunden"},
      {"", "Ungültiger Dateiname"},
      {dir.path().string(), "Dateizugriff verweigert"},
  };
  for (const auto& c : cases) {
    auto reader = TextFileReader::open(c.path);
    ASSERT_FALSE(reader.ok()) << c.path;
    EXPECT_EQ(reader.error().text(), c.text);
    EXPECT_EQ(reader.error().fileName, c.path);
  }
}

TEST(FileError, TextsByCause) {
  EXPECT_EQ(FileError::fromErrno(EMFILE, "x").text(), "Zu viele geöffnete Dateien");
  EXPECT_EQ(FileError::fromErrno(ENOSPC, "x").text(), "Zu wenig Speicherplatz");
  EXPECT_EQ(FileError::fromErrno(EIO, "x").text(), "E/A-Fehler 5");
  EXPECT_EQ((FileError{FileErrorCause::ReadPastEnd, 0, "x"}.text()),
            "Versuch hinter dem Dateiende zu lesen");
}

TEST(FileWriter, ReplaceRenamesOnlyWhenComplete) {
  TempDir dir;
  auto path = (dir / "out.txt").string();
  writeFile(path, "old");
  {
    auto writer = FileWriter::create(path, FileWriter::Mode::Replace, 4);
    ASSERT_TRUE(writer.ok());
    ASSERT_FALSE(writer->writeLine("new content").has_value());
    EXPECT_EQ(readFile(path), "old");
    ASSERT_FALSE(writer->close().has_value());
  }
  EXPECT_EQ(readFile(path), "new content\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileWriter, FailedWriteLeavesEarlierFileAndNoTemporary) {
  TempDir dir;
  auto path = (dir / "out.txt").string();
  writeFile(path, "old");
  sys::SysCalls failing = sys::realCalls();
  failing.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  {
    sys::ScopedSysCalls scope(failing);
    auto writer = FileWriter::create(path, FileWriter::Mode::Replace);
    ASSERT_TRUE(writer.ok());
    ASSERT_FALSE(writer->write("new").has_value());
    auto error = writer->close();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->text(), "Zu wenig Speicherplatz");
    EXPECT_EQ(error->fileName, path);
  }
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileWriter, StreamCloseCanBeRetriedAfterFailure) {
  TempDir dir;
  auto path = (dir / "log.txt").string();
  auto writer = FileWriter::create(path, FileWriter::Mode::Stream);
  ASSERT_TRUE(writer.ok());
  ASSERT_FALSE(writer->write("kept").has_value());
  sys::SysCalls failing = sys::realCalls();
  failing.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  {
    sys::ScopedSysCalls scope(failing);
    ASSERT_TRUE(writer->close().has_value());
    EXPECT_TRUE(writer->isOpen());
  }
  ASSERT_FALSE(writer->close().has_value());
  EXPECT_EQ(readFile(path), "kept");
}

TEST(FileWriter, ReplaceDoesNotFollowSymbolicLink) {
  TempDir dir;
  writeFile(dir / "elsewhere.txt", "precious");
  std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "link.txt");
  auto writer = FileWriter::create((dir / "link.txt").string(), FileWriter::Mode::Replace);
  ASSERT_TRUE(writer.ok());
  ASSERT_FALSE(writer->write("fresh").has_value());
  ASSERT_FALSE(writer->close().has_value());
  EXPECT_EQ(readFile(dir / "elsewhere.txt"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(readFile(dir / "link.txt"), "fresh");
}

}  // namespace
}  // namespace zellnetz
