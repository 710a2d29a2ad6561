// Where unsaved edits go when the window is told to end: NAME.gerettet.txt beside the net file.
#pragma once

#include <filesystem>
#include <optional>

namespace zellnetz {

// The file for edits rescued from a net file `netFile`: in the same folder,
// named after the file without its last suffix, then ".gerettet.txt"
// ("netz.txt" → "netz.gerettet.txt", "a.b.net" → "a.b.gerettet.txt",
// "netz" → "netz.gerettet.txt"). When that name is taken, the first free one
// of "NAME.gerettet-2.txt", … "NAME.gerettet-999.txt", so that an earlier
// rescue is never overwritten; nothing when all of them are taken. Without
// a net file: "netz.gerettet.txt" in the current folder.
std::optional<std::filesystem::path> rescueFilePath(const std::filesystem::path& netFile);

}  // namespace zellnetz
