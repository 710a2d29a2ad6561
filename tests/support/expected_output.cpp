// Comparison of written files with their expected copies in tests/fixtures.

#include "support/expected_output.h"

#include <cstdlib>
#include <optional>

#include "support/test_support.h"
#include "views/png_writer.h"

namespace zellnetz::testing {

namespace {

namespace fs = std::filesystem;

// Compares a file with its expected copy or, when the environment asks for it, replaces the copy.
// Both public functions find the copy through expectedOutput, let updated() end the call in update
// mode, and otherwise look for the first difference, which differs() turns into a message. Only
// the value "1" turns updating on; an unset variable or another text leaves the comparison in
// force.
bool updating() {
  const char* flag = std::getenv("ZELLNETZ_UPDATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

// Keeps the actual file for a look and says where it is.
std::string differs(const fs::path& actual, const fs::path& expected, const std::string& how) {
  const fs::path kept = binaryDir() / (expected.filename().string() + ".actual");
  // A failed copy is passed over, so that the difference itself is still reported.
  std::error_code ignored;
  fs::copy_file(actual, kept, fs::copy_options::overwrite_existing, ignored);
  return how + " from " + expected.string() + "; see " + kept.string();
}

std::optional<std::string> updated(const fs::path& actual, const fs::path& expected) {
  // nullopt tells the caller to go on and compare; a text, even an empty one, is the final result.
  if (!updating()) return std::nullopt;
  std::error_code error;
  fs::create_directories(expected.parent_path(), error);
  // Overwrites the error of create_directories, but a folder that could not be made fails this
  // copy too.
  fs::copy_file(actual, expected, fs::copy_options::overwrite_existing, error);
  return error ? "cannot write " + expected.string() : std::string();
}

}  // namespace

fs::path expectedOutput(std::string_view name) {
  return fixture("e2e/" + std::string(buildEdition().name) + "/" + std::string(name));
}

std::string compareWithExpectedFile(const fs::path& actual, std::string_view name) {
  const fs::path expected = expectedOutput(name);
  // Comes before the checks for existence, so that update mode can create a copy that does not
  // exist yet.
  if (auto result = updated(actual, expected)) return *result;
  if (!fs::exists(actual)) return actual.string() + " is missing";
  if (!fs::exists(expected)) return "cannot read " + expected.string();
  const std::string want = readFile(expected);
  const std::string got = readFile(actual);
  if (got == want) return {};
  // Ends at the first differing byte, counted from 0, or at the shorter length if one file begins
  // with the other: "abc" against "abcd" reports byte 3.
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return differs(actual, expected, "byte " + std::to_string(at) + " differs");
}

std::string compareWithExpectedPicture(const fs::path& actual, std::string_view name) {
  const fs::path expected = expectedOutput(name);
  if (auto result = updated(actual, expected)) return *result;
  const std::optional<PngPicture> got = readPng(actual.string());
  if (!got) return "cannot read " + actual.string();
  const std::optional<PngPicture> want = readPng(expected.string());
  if (!want) return "cannot read " + expected.string();
  // Equal sizes are needed before the loops, which use the bounds of one picture to read both.
  if (got->width != want->width || got->height != want->height) {
    return differs(actual, expected, "size differs");
  }
  for (int y = 0; y < got->height; ++y) {
    for (int x = 0; x < got->width; ++x) {
      if (got->at(x, y) != want->at(x, y)) {
        return differs(actual, expected,
                       "(" + std::to_string(x) + ", " + std::to_string(y) + ") differs");
      }
    }
  }
  return {};
}

}  // namespace zellnetz::testing
