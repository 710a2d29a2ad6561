// Reading a text file in large blocks and handing out its lines.
#include "base/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include "base/sys_io.h"
#include "base/text_encoding.h"

namespace zellnetz {

namespace {
// Large enough that a line is rarely cut by the end of the buffer, and that
// a reader can look far ahead of the line it hands out.
constexpr std::size_t kBufferSize = std::size_t{1} << 18;
constexpr char kCtrlZ = 26;

bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
}  // namespace

FileResult<TextFileReader> TextFileReader::open(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    return FileError{FileErrorCause::InvalidName, EINVAL, path};
  }
  int fd = sys::calls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return FileError::fromErrno(errno, path);
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    sys::calls().close(fd);
    return FileError::fromErrno(EISDIR, path);
  }
  return TextFileReader(fd, path);
}

TextFileReader::TextFileReader(int fd, std::string fileName)
    : fd_(fd), fileName_(std::move(fileName)), buffer_(kBufferSize) {}

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : fd_(other.fd_),
      fileName_(std::move(other.fileName_)),
      buffer_(std::move(other.buffer_)),
      position_(other.position_),
      size_(other.size_),
      bufferOffset_(other.bufferOffset_),
      ended_(other.ended_),
      pendingErrno_(other.pendingErrno_),
      failure_(std::move(other.failure_)),
      linesRead_(other.linesRead_),
      notUtf8Seen_(other.notUtf8Seen_),
      decoded_(std::move(other.decoded_)) {
  other.fd_ = -1;
}

TextFileReader& TextFileReader::operator=(TextFileReader&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    fileName_ = std::move(other.fileName_);
    buffer_ = std::move(other.buffer_);
    position_ = other.position_;
    size_ = other.size_;
    bufferOffset_ = other.bufferOffset_;
    ended_ = other.ended_;
    pendingErrno_ = other.pendingErrno_;
    failure_ = std::move(other.failure_);
    linesRead_ = other.linesRead_;
    notUtf8Seen_ = other.notUtf8Seen_;
    decoded_ = std::move(other.decoded_);
    other.fd_ = -1;
  }
  return *this;
}

TextFileReader::~TextFileReader() { close(); }

void TextFileReader::close() {
  if (fd_ >= 0) sys::calls().close(fd_);
  fd_ = -1;
  ended_ = true;
  position_ = size_ = 0;
}

void TextFileReader::keepFrom(std::size_t keep) {
  if (keep == 0) return;
  std::memmove(buffer_.data(), buffer_.data() + keep, size_ - keep);
  bufferOffset_ += keep;
  size_ -= keep;
  position_ -= keep;
}

bool TextFileReader::readMore() {
  if (ended_ || pendingErrno_ != 0) return false;
  if (size_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    ssize_t got = sys::calls().read(fd_, buffer_.data() + size_, buffer_.size() - size_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      pendingErrno_ = errno;
      return false;
    }
    if (got == 0) {
      ended_ = true;
      return false;
    }
    size_ += static_cast<std::size_t>(got);
    return true;
  }
}

bool TextFileReader::fill() {
  if (position_ < size_) return true;
  keepFrom(position_);
  return readMore();
}

std::size_t TextFileReader::lineEndFrom(std::size_t from, bool& nonAscii) const {
  // Every line end is a control character at or below Ctrl-Z, and text has
  // few of those: eight bytes at a time are tested for one, and only a byte
  // that is one is looked at closely. The same words tell whether the line
  // holds a byte above 127, which only then needs decoding.
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  constexpr std::uint64_t kBelowCtrlZ = kOnes * (kCtrlZ + 1);
  const char* data = buffer_.data();
  std::size_t i = from;
  std::uint64_t high = 0;
  while (std::endian::native == std::endian::little && i + 8 <= size_) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    // The lowest marked byte is the first one below kCtrlZ + 1 (the test
    // can mark bytes above a true one, never below it). The first byte of
    // the text is the lowest only in little-endian order.
    const std::uint64_t marks = (word - kBelowCtrlZ) & ~word & kHighBits;
    // May take in bytes after the line end: decoding looks at the line again.
    high |= word;
    if (marks == 0) {
      i += 8;
      continue;
    }
    i += static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    if (isLineEnd(data[i])) {
      if ((high & kHighBits) != 0) nonAscii = true;
      return i;
    }
    ++i;
  }
  for (; i < size_; ++i) {
    if (isLineEnd(data[i])) break;
    high |= static_cast<unsigned char>(data[i]);
  }
  if ((high & kHighBits) != 0) nonAscii = true;
  return i;
}

bool TextFileReader::atEnd() {
  if (!fill()) return pendingErrno_ == 0;
  if (buffer_[position_] == kCtrlZ) {
    ended_ = true;
    position_ = size_ = 0;
    return true;
  }
  return false;
}

bool TextFileReader::nextLine(std::string_view& line) {
  // Mostly the whole line and the byte after its end are in the buffer.
  if (position_ < size_) {
    bool nonAscii = false;
    const std::size_t stop = lineEndFrom(position_, nonAscii);
    if (stop + 1 < size_ && buffer_[stop] != kCtrlZ) {
      line = std::string_view(buffer_.data() + position_, stop - position_);
      position_ = stop + 1;
      if (buffer_[stop] == '\r' && buffer_[position_] == '\n') ++position_;
      ++linesRead_;
      if (nonAscii) failure_ = decode(line);
      return !failure_;
    }
  }
  if (atEnd()) return false;
  failure_ = readLine(line);
  return !failure_;
}

FileStatus TextFileReader::readLine(std::string& line) {
  std::string_view view;
  FileStatus status = readLine(view);
  line.assign(view);
  return status;
}

FileStatus TextFileReader::readLine(std::string_view& line) {
  std::size_t begin = position_;
  bool nonAscii = false;
  std::size_t stop = lineEndFrom(begin, nonAscii);
  while (stop == size_) {
    // The line goes on past the bytes read so far: keep it and read more.
    keepFrom(begin);
    stop -= begin;
    begin = 0;
    if (!readMore()) break;
    stop = lineEndFrom(stop, nonAscii);
  }
  std::size_t length = stop - begin;
  if (stop == size_) {
    position_ = size_;
  } else if (buffer_[stop] == kCtrlZ) {
    ended_ = true;
    position_ = size_ = 0;
  } else {
    position_ = stop + 1;
    if (buffer_[stop] == '\r') {
      // A line feed right after a carriage return belongs to the same line
      // end; the line stays in the buffer while the next byte is read.
      if (position_ == size_) {
        keepFrom(begin);
        begin = 0;
        readMore();
      }
      if (position_ < size_ && buffer_[position_] == '\n') ++position_;
    }
  }
  line = std::string_view(buffer_.data() + begin, length);
  if (pendingErrno_ != 0) {
    int err = pendingErrno_;
    pendingErrno_ = 0;
    ended_ = true;
    return FileError::fromErrno(err, fileName_);
  }
  ++linesRead_;
  return nonAscii ? decode(line) : std::nullopt;
}

FileStatus TextFileReader::decode(std::string_view& line) {
  switch (decodeLine(line, decoded_)) {
    case LineDecoding::AsStored:
      // The line end scan may have seen a high byte of the next line.
      if (hasNonAscii(line)) notUtf8Seen_ = true;
      break;
    case LineDecoding::Converted:
      line = decoded_;
      break;
    case LineDecoding::Unfit: {
      // A file with lines that are no UTF-8 (Latin-1 text, binary bytes)
      // keeps its bytes, as it always did.
      if (notUtf8Seen_) break;
      // In a UTF-8 file, reading it as its bytes would make names no one
      // wrote.
      constexpr std::uint64_t kLargestCode = std::numeric_limits<int>::max();
      const auto lineNumber = static_cast<int>(std::min(linesRead_, kLargestCode));
      ended_ = true;
      position_ = size_ = 0;
      return FileError{FileErrorCause::UnfitCharacter, lineNumber, fileName_};
    }
  }
  return std::nullopt;
}

}  // namespace zellnetz
