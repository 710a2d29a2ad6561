// Writing files through a buffer, replacing an earlier file only when complete.
#include "base/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/sys_io.h"

namespace zellnetz {

namespace {

// The name stays in the directory of `path`, because rename cannot move a file across file
// systems. For "out/net.txt" in process 812 the first call gives "out/.net.txt.tmp812_0"; the
// counter keeps writers of one process apart, even for the same path.
std::string temporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  auto slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "." + base + ".tmp" + std::to_string(::getpid()) + "_" +
         std::to_string(counter.fetch_add(1));
}

}  // namespace

FileResult<FileWriter> FileWriter::create(const std::string& path, Mode mode,
                                          std::size_t bufferSize) {
  // A NUL inside the name would end it early at c_str(), and another file would be opened.
  if (path.empty() || path.find('\0') != std::string::npos) {
    return FileError{FileErrorCause::InvalidName, EINVAL, path};
  }
  std::string target = path;
  if (mode == Mode::Replace) target = temporaryPathFor(path);
  // O_EXCL lets open fail when the temporary name already exists, instead of writing into that
  // file.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Replace ? O_EXCL : O_TRUNC);
  int fd = sys::calls().open(target.c_str(), flags, 0666);
  if (fd < 0) return FileError::fromErrno(errno, path);
  return FileWriter(fd, path, mode == Mode::Replace ? target : std::string(), mode, bufferSize);
}

FileWriter::FileWriter(int fd, std::string path, std::string tempPath, Mode mode,
                       std::size_t bufferSize)
    : fd_(fd),
      path_(std::move(path)),
      tempPath_(std::move(tempPath)),
      mode_(mode),
      bufferSize_(bufferSize == 0 ? 1 : bufferSize) {
  buffer_.reserve(bufferSize_);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      tempPath_(std::move(other.tempPath_)),
      mode_(other.mode_),
      bufferSize_(other.bufferSize_),
      buffer_(std::move(other.buffer_)) {
  // With -1 here, the other object's destructor neither closes the descriptor nor unlinks the
  // temporary file.
  other.fd_ = -1;
}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this != &other) {
    abandon();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    tempPath_ = std::move(other.tempPath_);
    mode_ = other.mode_;
    bufferSize_ = other.bufferSize_;
    buffer_ = std::move(other.buffer_);
    other.fd_ = -1;
  }
  return *this;
}

FileWriter::~FileWriter() { abandon(); }

FileStatus FileWriter::write(std::string_view bytes) {
  if (fd_ < 0) return errorFromErrno(EBADF);
  buffer_.append(bytes);
  // The size is a threshold, not a limit: 65530 bytes held plus 100 new ones go out as 65630.
  // After an error the new bytes are already in the buffer, so retry with flush(); a second
  // write() would add them twice.
  if (buffer_.size() >= bufferSize_) return flush();
  return std::nullopt;
}

FileStatus FileWriter::writeLine(std::string_view text) {
  if (auto error = write(text)) return error;
  return write("\r\n");
}

FileStatus FileWriter::flush() {
  if (fd_ < 0) return errorFromErrno(EBADF);
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = sys::calls().write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as a full disk, since repeating the call might loop forever.
    if (n <= 0) {
      int err = n < 0 ? errno : ENOSPC;
      buffer_.erase(0, done);
      return errorFromErrno(err);
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return std::nullopt;
}

FileStatus FileWriter::close() {
  if (fd_ < 0) return std::nullopt;
  if (auto error = flush()) {
    if (mode_ == Mode::Replace) abandon();
    return error;
  }
  int fd = fd_;
  // Cleared before the call, so that a failed close is not repeated on a number that may by then
  // belong to another file.
  fd_ = -1;
  if (sys::calls().close(fd) != 0) {
    // Saved first, because unlink may change errno.
    int err = errno;
    if (mode_ == Mode::Replace) sys::calls().unlink(tempPath_.c_str());
    return errorFromErrno(err);
  }
  // Renaming waits for the close, whose error can still report lost data.
  if (mode_ == Mode::Replace) {
    if (sys::calls().rename(tempPath_.c_str(), path_.c_str()) != 0) {
      int err = errno;
      sys::calls().unlink(tempPath_.c_str());
      return errorFromErrno(err);
    }
  }
  return std::nullopt;
}

void FileWriter::abandon() {
  if (fd_ < 0) return;
  // Must run while fd_ is still open; the destructor has nobody to give an error to.
  if (mode_ == Mode::Stream) (void)flush();
  sys::calls().close(fd_);
  fd_ = -1;
  if (mode_ == Mode::Replace) sys::calls().unlink(tempPath_.c_str());
  buffer_.clear();
}

}  // namespace zellnetz
