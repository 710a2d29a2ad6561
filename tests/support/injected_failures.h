// System calls that fail like a full disk or a denied directory.
#pragma once

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "base/sys_io.h"

namespace zellnetz::testing {

// System calls that fail the way a full disk or a denied directory does.
inline int deniedOpen(const char*, int, mode_t) {
  errno = EACCES;
  return -1;
}
inline ssize_t fullDiskWrite(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}
inline int failingRename(const char*, const char*) {
  errno = EIO;
  return -1;
}

inline sys::SysCalls callsWith(int (*open)(const char*, int, mode_t)) {
  sys::SysCalls calls = sys::realCalls();
  calls.open = open;
  return calls;
}
inline sys::SysCalls callsWith(ssize_t (*write)(int, const void*, std::size_t)) {
  sys::SysCalls calls = sys::realCalls();
  calls.write = write;
  return calls;
}
inline sys::SysCalls callsWith(int (*rename)(const char*, const char*)) {
  sys::SysCalls calls = sys::realCalls();
  calls.rename = rename;
  return calls;
}

// The names in a directory, so a test sees any file left behind.
inline std::set<std::string> directoryEntries(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace zellnetz::testing
