/*
 * Reads a text file line by line through a buffer, taking CR, LF or CR LF as a line end and a
 * Ctrl-Z byte as the end of the text. The reader that open() returns owns the descriptor. fill()
 * does all the reading, and atEnd() and readLine() consume what it leaves between position_ and
 * size_. A read error waits in pendingErrno_ until readLine() reports it; atEnd() returns false
 * meanwhile, so a loop that tests it first still reaches the error.
 */
#include "net/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "net/sys_io.h"

namespace zellnetz {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kCtrlZ = 26;
}  // namespace

FileResult<TextFileReader> TextFileReader::open(const std::string& path) {
  // An embedded NUL would cut the name short in c_str() and open another file.
  if (path.empty() || path.find('\0') != std::string::npos) {
    return FileError{FileErrorCause::InvalidName, EINVAL, path};
  }
  int fd = sys::calls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return FileError::fromErrno(errno, path);
  struct stat info {};
  // A directory can be opened read-only and would fail only at the first read, so it is turned
  // away here.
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
      ended_(other.ended_),
      pendingErrno_(other.pendingErrno_) {
  // Keeps the destructor of the moved-from reader from closing the descriptor.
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
    ended_ = other.ended_;
    pendingErrno_ = other.pendingErrno_;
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

// False means the end or an error; pendingErrno_ tells which.
bool TextFileReader::fill() {
  if (position_ < size_) return true;
  if (ended_ || pendingErrno_ != 0) return false;
  for (;;) {
    ssize_t got = sys::calls().read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      pendingErrno_ = errno;
      return false;
    }
    if (got == 0) {
      ended_ = true;
      return false;
    }
    position_ = 0;
    size_ = static_cast<std::size_t>(got);
    return true;
  }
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

// At the end of the text this succeeds with an empty line, so only atEnd() tells that from a blank
// line.
FileStatus TextFileReader::readLine(std::string& line) {
  line.clear();
  for (;;) {
    if (!fill()) break;
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + size_;
    const char* stop = begin;
    while (stop != end && *stop != '\r' && *stop != '\n' && *stop != kCtrlZ) ++stop;
    line.append(begin, stop);
    position_ += static_cast<std::size_t>(stop - begin);
    // The line continues in the next block.
    if (stop == end) continue;
    // Copied, because the fill() below may overwrite the buffer when a carriage return is its last
    // byte.
    char c = *stop;
    if (c == kCtrlZ) {
      ended_ = true;
      position_ = size_ = 0;
      break;
    }
    ++position_;
    // A line feed right after a carriage return belongs to the same line end.
    if (c == '\r' && fill() && buffer_[position_] == '\n') ++position_;
    break;
  }
  if (pendingErrno_ != 0) {
    int err = pendingErrno_;
    pendingErrno_ = 0;
    // The error is reported once; after it the reader counts as ended.
    ended_ = true;
    return FileError::fromErrno(err, fileName_);
  }
  return std::nullopt;
}

}  // namespace zellnetz
