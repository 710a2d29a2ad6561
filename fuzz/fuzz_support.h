// What the fuzz targets share: a scratch directory of the process and its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "shell/window_port.h"
#include "views/font.h"

namespace zellnetz::fuzz {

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

// The font of the system, loaded once; aborts without one (fuzz_font.cpp,
// not in the export target).
const Font& systemFont();

// A window that shows nothing and reports nothing.
class SilentPort final : public WindowPort {
 public:
  void setCaption(const std::string&) override {}
  void setTextVisible(CommandText, bool) override {}
  void setTextPointer(CommandText, Pointer) override {}
  void setWindowPointer(Pointer) override {}
  void reportFileError(const FileError&) override {}
  void presentDuringRun() override {}
  void pauseDuringRun(int) override {}
  void quit() override {}
};

}  // namespace zellnetz::fuzz
