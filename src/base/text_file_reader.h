// Reading a text file line by line, with any kind of line end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_error.h"

namespace zellnetz {

// Reads a text file line by line. A line ends at CR, CR LF or LF (LF CR is
// two line ends); the character 26 (Ctrl-Z) ends the file. Lines are read
// whole, however long. A line that is UTF-8 with non-ASCII characters is
// handed out in the stored character set, one byte a character (see
// decodeLine); one with a character that set cannot hold ends the reading
// with a file error naming the line, unless an earlier line showed that the
// file is no UTF-8 (then it keeps its bytes, as Latin-1 and binary lines do).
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
  // As above, without a copy: `line` points into the reader's buffer and
  // stays valid until the next call of atEnd, readLine or close.
  [[nodiscard]] FileStatus readLine(std::string_view& line);

  // The next line as a view (as above), the way a loop over all lines wants
  // it: false at the end of the file and on a read error, which takeFailure
  // then gives. Equal to atEnd() followed by readLine().
  [[nodiscard]] bool nextLine(std::string_view& line);
  // The read error that ended nextLine, once.
  [[nodiscard]] FileStatus takeFailure() { return std::exchange(failure_, std::nullopt); }

  // The bytes read from the file but not yet handed out as lines, and their
  // offset in the file; valid until the next atEnd, readLine or close. Callers may look
  // ahead in them (to ask for memory they will need soon).
  std::string_view bufferedAhead() const { return {buffer_.data() + position_, size_ - position_}; }
  std::uint64_t bufferedAheadOffset() const { return bufferOffset_ + position_; }

  // Closes the file; later reads find the end of the file.
  void close();

  const std::string& fileName() const { return fileName_; }

 private:
  TextFileReader(int fd, std::string fileName);
  // Makes at least one byte available unless the file has ended.
  bool fill();
  // Drops the bytes before `keep`, moving the rest to the front.
  void keepFrom(std::size_t keep);
  // Appends more of the file to the buffer, which grows when it is full.
  // False at the end of the file or on an error (pendingErrno_ is then set).
  bool readMore();
  // Index of the first line end or Ctrl-Z from `from` on, or size_; sets
  // `nonAscii` when a byte above 127 lies before it (and sometimes when one
  // follows it closely).
  std::size_t lineEndFrom(std::size_t from, bool& nonAscii) const;
  // Turns a UTF-8 line (the one counted last) into stored bytes; the error
  // of a character that they cannot hold.
  [[nodiscard]] FileStatus decode(std::string_view& line);

  int fd_ = -1;
  std::string fileName_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  std::uint64_t bufferOffset_ = 0;  // file offset of buffer_[0]
  bool ended_ = false;
  int pendingErrno_ = 0;
  FileStatus failure_;
  std::uint64_t linesRead_ = 0;  // handed out so far, for the line of an error
  bool notUtf8Seen_ = false;     // a line with high bytes that are no UTF-8
  std::string decoded_;          // the last line handed out, when it was converted
};

}  // namespace zellnetz
