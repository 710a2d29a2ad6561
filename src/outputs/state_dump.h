// Writing the net back in the description format.
#pragma once

#include <cstdint>
#include <string>

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "net/net.h"

namespace zellnetz {

inline constexpr const char* kStateDumpFile = "zustand.txt";

// Writes the net in the description format to `path` (replacing an earlier
// file only when complete).
[[nodiscard]] FileStatus writeStateDump(const Net& net, std::int32_t timeStep,
                                        const Options& options, const Edition& edition,
                                        const std::string& path = kStateDumpFile);

}  // namespace zellnetz
