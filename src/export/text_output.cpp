// The exporter's messages on standard output and standard error.
#include "export/text_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>

#include "base/file_writer.h"

namespace zellnetz {

std::string realText(double value) {
  // The shortest round-trip form of a double takes at most 24 characters, so the conversion cannot
  // run out of room.
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, result.ptr);
  // 3 comes out as "3" and becomes "3.0"; 0.5 and 1e+20 already read as reals.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

FileStatus writeTextFile(const std::string& path, const std::string& text) {
  FileResult<FileWriter> writer = FileWriter::create(path, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  if (FileStatus status = writer->write(text)) return status;
  return writer->close();
}

// Walks the slashes from left to right: "a/b/c" makes "a", then "a/b", then "a/b/c". The search
// starts at 1 so that a leading slash is not taken for the end of a prefix.
FileStatus makeDirectories(const std::string& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      return FileError::fromErrno(errno, prefix);
    }
    if (end == std::string::npos) break;
  }
  // EEXIST was accepted above even where a plain file has the name, so the final path is checked
  // to be a directory.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return FileError::fromErrno(errno, path);
  if (!S_ISDIR(info.st_mode)) return FileError::fromErrno(ENOTDIR, path);
  return std::nullopt;
}

}  // namespace zellnetz
