// What the fuzz targets share: a scratch directory of the process and its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zellnetz::fuzz {

// A directory of this process for the files the targets read and write.
const std::string& scratchDirectory();

// Writes bytes to a file of the scratch directory and returns its path (the
// loader and the input reader read files by name).
std::string writeScratchFile(std::string_view bytes, const char* name);
std::string writeScratchFile(const std::uint8_t* data, std::size_t size, const char* name);

}  // namespace zellnetz::fuzz
