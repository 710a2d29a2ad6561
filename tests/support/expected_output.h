// Comparing written files with the expected copies of this edition.
#pragma once

// Compares files that the program wrote with the expected copies kept below
// tests/fixtures/e2e/<edition>/ (the edition of this build). With
// ZELLNETZ_UPDATE_GOLDEN=1 in the environment the expected copy is written
// from the actual file instead (read or look at it before committing it).
// Each function returns an empty text when both agree, otherwise what
// differs; the actual file is then kept in the build tree as
// <name>.actual for a look.

#include <filesystem>
#include <string>
#include <string_view>

namespace zellnetz::testing {

// The expected copy of `name` for this build's edition.
std::filesystem::path expectedOutput(std::string_view name);

// Byte for byte.
std::string compareWithExpectedFile(const std::filesystem::path& actual, std::string_view name);
// Pixel for pixel (both PNG files).
std::string compareWithExpectedPicture(const std::filesystem::path& actual, std::string_view name);

}  // namespace zellnetz::testing
