// The start of the fuzz targets that write files: they run in the process's scratch directory.
#include <unistd.h>

#include <cstdlib>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(zellnetz::fuzz::scratchDirectory().c_str()) != 0) std::abort();
  return 0;
}
