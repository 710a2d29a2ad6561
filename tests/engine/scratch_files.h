// Input files of the engine's tests, in a fresh directory that goes when the test ends.
#pragma once

// Needs nothing but the standard library and the system, so that
// the engine's tests also build alone (the ThreadSanitizer build).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zellnetz::testing {

class ScratchFiles {
 public:
  ScratchFiles() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zellnetz-engine-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
    dir_ = pattern;
  }
  ~ScratchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  // Writes `bytes` to the file `name` and returns its path.
  std::string write(const std::string& name, std::string_view bytes) const {
    std::string path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
    return path;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace zellnetz::testing
