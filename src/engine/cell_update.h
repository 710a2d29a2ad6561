#pragma once

#include <cstdint>

#include "net/edition.h"
#include "net/net.h"
#include "net/options.h"
#include "views/canvas.h"

namespace zellnetz {

// First phase of a step: pacing delay (option "Z"), firing or decay,
// refractory countdown, plasticity, per-step weight change. A firing cell
// starts a spike on each outgoing connection. With the net view selected, a
// cell's glyph is cleared on `canvas` when its refractory time ends.
void updateCells(Net& net, const Options& options, const Edition& edition, Canvas& canvas,
                 std::int32_t timeStep);

}  // namespace zellnetz
