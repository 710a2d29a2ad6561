// The name of the file that rescued edits are written to.
#include "edit/rescue_file.h"

#include <string>
#include <system_error>

namespace zellnetz {

namespace {

// The highest number a rescue name takes; past it no name is free.
constexpr int kMaxRescueNumber = 999;

// A name that cannot be checked is tried: writing there fails and says why.
bool taken(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::optional<std::filesystem::path> rescueFilePath(const std::filesystem::path& netFile) {
  const std::filesystem::path folder = netFile.parent_path();
  const std::string name =
      netFile.filename().empty() ? std::string("netz") : netFile.stem().string();
  std::filesystem::path first = folder / (name + ".gerettet.txt");
  if (!taken(first)) return first;
  for (int number = 2; number <= kMaxRescueNumber; ++number) {
    std::filesystem::path next = folder / (name + ".gerettet-" + std::to_string(number) + ".txt");
    if (!taken(next)) return next;
  }
  return std::nullopt;
}

}  // namespace zellnetz
