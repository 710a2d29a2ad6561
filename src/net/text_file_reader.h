#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/file_error.h"

namespace zellnetz {

// Reads a text file line by line. A line ends at CR, CR LF or LF (LF CR is
// two line ends); the character 26 (Ctrl-Z) ends the file. Lines are read
// whole, however long.
class TextFileReader {
 public:
  [[nodiscard]] static FileResult<TextFileReader> open(const std::string& path);

  TextFileReader(TextFileReader&&) noexcept;
  TextFileReader& operator=(TextFileReader&&) noexcept;
  ~TextFileReader();

  // True when no character is left before the end of the file or a Ctrl-Z.
  // A read error met while looking ahead is reported by the next readLine.
  bool atEnd();

  // Reads the next line without its line end. At the end of the file the
  // line is empty and no error is reported.
  [[nodiscard]] FileStatus readLine(std::string& line);

  // Closes the file; later reads find the end of the file.
  void close();

  const std::string& fileName() const { return fileName_; }

 private:
  TextFileReader(int fd, std::string fileName);
  // Makes at least one byte available unless the file has ended.
  bool fill();

  int fd_ = -1;
  std::string fileName_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
  int pendingErrno_ = 0;
};

}  // namespace zellnetz
