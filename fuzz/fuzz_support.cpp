#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace zellnetz::fuzz {

std::string writeScratchFile(const std::uint8_t* data, std::size_t size, const char* name) {
  std::string path = "/tmp/zellnetz-fuzz-" + std::to_string(::getpid()) + "-" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return path;
}

}  // namespace zellnetz::fuzz
