// The system calls of the file routines, replaceable by tests to inject failures.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace zellnetz::sys {

// The system calls that the file routines use. Tests replace single entries
// to inject failures (a full disk, a denied open) that are hard to provoke
// for real; ScopedSysCalls restores the real ones.
struct SysCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The calls in use; initially the real ones.
SysCalls& calls();
// The real system calls.
const SysCalls& realCalls();

class ScopedSysCalls {
 public:
  explicit ScopedSysCalls(const SysCalls& replacement) : saved_(calls()) { calls() = replacement; }
  ~ScopedSysCalls() { calls() = saved_; }
  ScopedSysCalls(const ScopedSysCalls&) = delete;
  ScopedSysCalls& operator=(const ScopedSysCalls&) = delete;

 private:
  SysCalls saved_;
};

}  // namespace zellnetz::sys
