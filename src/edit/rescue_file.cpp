// The name of the file that rescued edits are written to.
#include "edit/rescue_file.h"

#include <string>
#include <system_error>

namespace zellnetz {

namespace {

// Past this many rescues beside one file the last name is reused.
constexpr int kMaxRescueNumber = 1000;

// A name that cannot be checked is tried: writing there fails and says why.
bool taken(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::filesystem::path rescueFilePath(const std::filesystem::path& netFile) {
  const std::filesystem::path folder = netFile.parent_path();
  const std::string name =
      netFile.filename().empty() ? std::string("netz") : netFile.stem().string();
  std::filesystem::path first = folder / (name + ".gerettet.txt");
  if (!taken(first)) return first;
  std::filesystem::path next;
  for (int number = 2; number < kMaxRescueNumber; ++number) {
    next = folder / (name + ".gerettet-" + std::to_string(number) + ".txt");
    if (!taken(next)) break;
  }
  return next;
}

}  // namespace zellnetz
