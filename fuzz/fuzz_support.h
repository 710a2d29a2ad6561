// What the fuzz targets share: a scratch directory of the process and its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/edition.h"
#include "base/options.h"
#include "shell/headless_port.h"
#include "views/font.h"

namespace zellnetz::fuzz {

// Whether a load ended on a UTF-8 character that Latin-1 cannot hold: the
// one file error that the bytes themselves can cause, with its line named.
inline bool isUnfitCharacter(const FileError& error) {
  return error.cause == FileErrorCause::UnfitCharacter && error.code > 0;
}

// A directory of this process for the files the targets read and write.
const std::string& scratchDirectory();

// Writes bytes to a file of the scratch directory and returns its path (the
// loader and the input reader read files by name).
std::string writeScratchFile(std::string_view bytes, const char* name);
std::string writeScratchFile(const std::uint8_t* data, std::size_t size, const char* name);

// The bytes up to the first pair of NUL bytes and those after it; without
// a pair, all bytes and `fallback`.
std::pair<std::string_view, std::string_view> splitAtNulPair(const std::uint8_t* data,
                                                             std::size_t size,
                                                             std::string_view fallback);

// A fuzz input as the program's two files: the bytes up to the first pair of
// NUL bytes as the net description file, the rest as the input file (without
// a pair, an input that runs 20 steps), written to the scratch directory as
// `<stem>.net` and `<stem>.inp`. An even size picks the full edition, an odd
// one the basic edition.
struct FuzzFiles {
  std::string_view netBytes;
  std::string_view inputBytes;
  Options options;  // names the two files
  const Edition* edition;
};
FuzzFiles writeFuzzFiles(const std::uint8_t* data, std::size_t size, const std::string& stem);

// The font of the system, loaded once; aborts without one (fuzz_font.cpp,
// not in the export target).
const Font& systemFont();

// A window that shows nothing and reports nothing.
class SilentPort final : public HeadlessPort {
 public:
  void reportFileError(const FileError&) override {}
};

}  // namespace zellnetz::fuzz
