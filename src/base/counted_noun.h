// A count with its noun in the right number: "1 Verbindung", "2 Verbindungen".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zellnetz {

// The count and the singular noun for exactly 1, otherwise the plural (also
// for 0 and negative counts: "0 Zellen").
std::string countedNoun(std::int64_t count, std::string_view singular, std::string_view plural);

}  // namespace zellnetz
