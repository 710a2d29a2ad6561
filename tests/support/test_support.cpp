// Source and build paths, temporary directories and file helpers of the tests.
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "base/text_file_reader.h"

namespace zellnetz::testing {

// Locates the source and build trees through macros set by the build and gives tests scoped
// directories and whole-file helpers. TempDir and ScopedCurrentDir make their change in the
// constructor and undo it in the destructor, where errors go into an ignored code because a
// destructor must not throw.
std::filesystem::path sourceDir() { return ZELLNETZ_SOURCE_DIR; }
std::filesystem::path binaryDir() { return ZELLNETZ_BINARY_DIR; }
std::filesystem::path fixture(std::string_view name) {
  return sourceDir() / "tests" / "fixtures" / name;
}

const Edition& buildEdition() {
  return std::string_view(ZELLNETZ_EDITION_NAME) == "basic" ? Edition::basic() : Edition::full();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zellnetz-test-XXXXXX").string();
  // Replaces the six X in place, so the pattern has to be a writable string and is copied to path_
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken rights away from the directory; without them remove_all could not list
  // or empty it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir)
    : saved_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(saved_, ignored);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> viewLines(const std::filesystem::path& path, FileStatus& failure) {
  auto reader = TextFileReader::open(path.string());
  // EXPECT records the failure and carries on, hence the separate return below, which leaves
  // `failure` untouched.
  EXPECT_TRUE(reader.ok());
  std::vector<std::string> lines;
  if (!reader.ok()) return lines;
  std::string_view line;
  while (reader->nextLine(line)) lines.emplace_back(line);
  failure = reader->takeFailure();
  return lines;
}

}  // namespace zellnetz::testing
