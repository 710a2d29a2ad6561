// The message that names the missing cells of a net error, for standard error and the window.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "net/loader.h"

namespace zellnetz {

// At most this many missing cells are named one by one; a last line counts
// the others.
inline constexpr std::size_t kNamedMissingCells = 10;

// One line per missing cell, e.g.
//   Netzfehler: Zelle "XY" fehlt (netz.txt, Zeile 7); Details in /tmp/protok.txt
// lines joined by "\n", without a line end after the last.
std::string netErrorText(std::span<const MissingCell> cells, std::string_view netFile,
                         std::string_view protocolPath);

}  // namespace zellnetz
