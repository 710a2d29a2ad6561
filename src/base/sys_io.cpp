// The system calls of the file routines, replaceable by tests.
#include "base/sys_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zellnetz::sys {

namespace {

int realOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const SysCalls kReal{realOpen, ::read, ::write, ::close, ::rename, ::unlink};

}  // namespace

SysCalls& calls() {
  static SysCalls current = kReal;
  return current;
}

const SysCalls& realCalls() { return kReal; }

}  // namespace zellnetz::sys
