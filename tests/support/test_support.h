// Source and build paths, temporary directories and file helpers of the tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "views/font.h"

namespace zellnetz::testing {

// The source tree and the build tree of this build.
std::filesystem::path sourceDir();
std::filesystem::path binaryDir();
// A file below tests/fixtures.
std::filesystem::path fixture(std::string_view name);
// The edition that this build's executables have.
const Edition& buildEdition();

// The one font of the test run (loaded once; fails the test if none).
const Font& testFont();

// A fresh directory, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes `dir` the current directory for the scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::filesystem::path& dir);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::filesystem::path saved_;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);
// Every line the text file reader hands out for `path`, as views turned
// into strings, and in `failure` what it reported at the end.
std::vector<std::string> viewLines(const std::filesystem::path& path, FileStatus& failure);

}  // namespace zellnetz::testing
