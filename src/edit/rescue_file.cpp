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

const std::string& rescuedNetFile(const std::string& savedTo, const std::string& netFile) {
  return savedTo.empty() ? netFile : savedTo;
}

std::string rescueNote(const std::string& netFile, const std::optional<std::filesystem::path>& file,
                       const FileStatus& error) {
  const std::string notSaved = "zellnetz: ungespeicherte \u00c4nderungen nicht gesichert: ";
  if (!file) {
    return notSaved + "kein freier Name f\u00fcr eine Sicherung neben " + netFile + "\n";
  }
  if (error) return notSaved + error->text() + ": " + error->fileName + "\n";
  return "zellnetz: ungespeicherte \u00c4nderungen gesichert in " + file->string() + "\n";
}

}  // namespace zellnetz
