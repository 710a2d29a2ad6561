// One time step: the engine's phases and the display of their result, in order.
#pragma once

#include "base/edition.h"
#include "base/file_error.h"
#include "base/options.h"
#include "engine/simulation.h"
#include "views/step_display.h"

namespace zellnetz {

// Log and trace row, pacing, cell update, input, transport, display pass,
// step number; then the step counter advances. An input/output error ends
// the step where it happens.
[[nodiscard]] FileStatus runStep(Simulation& sim, StepDisplay& display, const Options& options,
                                 const Edition& edition);

}  // namespace zellnetz
