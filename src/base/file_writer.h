// Writing files through a buffer, every failure a FileError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_error.h"

namespace zellnetz {

// Writes a file through a buffer; every failure becomes a FileError with
// the file's name.
//
// Stream mode creates (or empties) the file at once and appends to it, like
// the log and the protocol file. Replace mode writes to a temporary file in
// the same directory and renames it over `path` only when close() succeeds,
// so a failed write leaves an earlier file untouched and no temporary file
// behind. Renaming replaces a symbolic link at `path` instead of following it.
class FileWriter {
 public:
  enum class Mode { Stream, Replace };

  [[nodiscard]] static FileResult<FileWriter> create(const std::string& path, Mode mode,
                                                     std::size_t bufferSize = 1 << 16);

  FileWriter(FileWriter&&) noexcept;
  FileWriter& operator=(FileWriter&&) noexcept;
  // Discards a Replace file that was not closed; a Stream file is closed
  // without reporting.
  ~FileWriter();

  [[nodiscard]] FileStatus write(std::string_view bytes);
  // The text followed by CR LF.
  [[nodiscard]] FileStatus writeLine(std::string_view text);
  // Hands the buffer to the system. On failure the unwritten bytes stay in
  // the buffer, so a later flush or close can try again.
  [[nodiscard]] FileStatus flush();
  // Flushes and closes; in Replace mode, renames into place. A Stream file
  // whose flush fails stays open (try close() again); a Replace file is
  // removed on any failure.
  [[nodiscard]] FileStatus close();
  // Drops a Replace file without renaming it; closes a Stream file.
  void abandon();

  bool isOpen() const { return fd_ >= 0; }
  const std::string& fileName() const { return path_; }

 private:
  FileWriter(int fd, std::string path, std::string tempPath, Mode mode, std::size_t bufferSize);
  FileError errorFromErrno(int err) const { return FileError::fromErrno(err, path_); }
  void release();

  int fd_ = -1;
  std::string path_;
  std::string tempPath_;
  Mode mode_ = Mode::Stream;
  std::size_t bufferSize_ = 0;
  std::string buffer_;
};

}  // namespace zellnetz
