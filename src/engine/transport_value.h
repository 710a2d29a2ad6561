// The range of a countdown draw and the transport value from which every countdown step is taken.
#pragma once

#include <cstdint>

namespace zellnetz {

// A spike under way takes a countdown step in a transport phase when a draw
// of Random::below(kDrawRange) is not above the transport value.
inline constexpr std::uint32_t kDrawRange = 100;

// Every draw lies below kDrawRange, so from this transport value on each
// countdown step is taken whatever is drawn: the draws are only counted.
inline constexpr std::int32_t kEveryStepTaken = static_cast<std::int32_t>(kDrawRange) - 1;

}  // namespace zellnetz
