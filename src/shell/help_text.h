// What the window's help tells about keys and mouse, in German.
#pragma once

#include <span>
#include <string_view>

namespace zellnetz {

// A key or a mouse gesture and what it does.
struct HelpRow {
  std::string_view trigger;
  std::string_view action;
};

std::span<const HelpRow> helpKeys();
std::span<const HelpRow> helpMouse();

}  // namespace zellnetz
