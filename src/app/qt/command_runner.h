// How the window's helpers run a command of the program: through the window, which catches up
// afterwards.
#pragma once

#include <functional>

namespace zellnetz {

// Runs a command of the program the way the window runs each of its
// commands: what waited for the command's end follows, and the canvas is
// shown.
using CommandRunner = std::function<void(const std::function<void()>& command)>;

}  // namespace zellnetz
