// The scratch directory and file writing that the fuzz targets share.
#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <tuple>

namespace zellnetz::fuzz {

const std::string& scratchDirectory() {
  // The lambda runs on the first call only. The process id keeps fuzz processes running side by
  // side out of each other's files.
  static const std::string path = [] {
    std::string dir = "/tmp/zellnetz-fuzz-" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
    return dir;
  }();
  return path;
}

std::string writeScratchFile(std::string_view bytes, const char* name) {
  std::string path = scratchDirectory() + "/" + name;
  // Opening with "wb" empties an existing file, so each input replaces the last one of that name,
  // and empty bytes still leave an empty file.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

std::string writeScratchFile(const std::uint8_t* data, std::size_t size, const char* name) {
  return writeScratchFile(std::string_view(reinterpret_cast<const char*>(data), size), name);
}

std::pair<std::string_view, std::string_view> splitAtNulPair(const std::uint8_t* data,
                                                             std::size_t size,
                                                             std::string_view fallback) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The length 2 is needed: without it the literal would end at its first NUL and the empty search
  // text would match at 0.
  const std::size_t split = bytes.find(std::string_view("\0\0", 2));
  if (split == std::string_view::npos) return {bytes, fallback};
  // A pair at the very end gives an empty second part, not the fallback.
  return {bytes.substr(0, split), bytes.substr(split + 2)};
}

FuzzFiles writeFuzzFiles(const std::uint8_t* data, std::size_t size, const std::string& stem) {
  FuzzFiles files;
  // Both views point into data or the literal, not into the written files, so they hold only as
  // long as data does.
  std::tie(files.netBytes, files.inputBytes) = splitAtNulPair(data, size, "A 0\r\n*** 20\r\n");
  files.options.netFile = writeScratchFile(files.netBytes, (stem + ".net").c_str());
  files.options.inputFile = writeScratchFile(files.inputBytes, (stem + ".inp").c_str());
  files.edition = size % 2 == 0 ? &Edition::full() : &Edition::basic();
  return files;
}

}  // namespace zellnetz::fuzz
