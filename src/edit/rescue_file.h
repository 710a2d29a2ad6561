// Where unsaved edits go when the window is told to end: NAME.gerettet.txt beside the net file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/file_error.h"

namespace zellnetz {

// The file for edits rescued from a net file `netFile`: in the same folder,
// named after the file without its last suffix, then ".gerettet.txt"
// ("netz.txt" → "netz.gerettet.txt", "a.b.net" → "a.b.gerettet.txt",
// "netz" → "netz.gerettet.txt"). When that name is taken, the first free one
// of "NAME.gerettet-2.txt", … "NAME.gerettet-999.txt", so that an earlier
// rescue is never overwritten; nothing when all of them are taken. Without
// a net file: "netz.gerettet.txt" in the current folder.
std::optional<std::filesystem::path> rescueFilePath(const std::filesystem::path& netFile);

// The net file whose edits are rescued: the file they were last saved to
// (`savedTo`), else the program's net file.
const std::string& rescuedNetFile(const std::string& savedTo, const std::string& netFile);

// What a rescue of the edits of `netFile` says on standard error, one line
// with its end: where they went, or why they could not go anywhere (no free
// name: `file` is nothing; writing `file` failed with `error`).
std::string rescueNote(const std::string& netFile, const std::optional<std::filesystem::path>& file,
                       const FileStatus& error);

}  // namespace zellnetz
