#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zellnetz::fuzz {

// Writes the fuzzer's bytes to a scratch file of this process and returns
// its path (the loader and the input reader read files by name).
std::string writeScratchFile(const std::uint8_t* data, std::size_t size, const char* name);

}  // namespace zellnetz::fuzz
