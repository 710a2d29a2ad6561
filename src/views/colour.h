// The colours of the program: the classic 16-colour palette as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace zellnetz {

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clRed = 0xFF0000;
inline constexpr Colour clLime = 0x00FF00;
inline constexpr Colour clBlue = 0x0000FF;
inline constexpr Colour clYellow = 0xFFFF00;
inline constexpr Colour clSilver = 0xC0C0C0;

}  // namespace zellnetz
