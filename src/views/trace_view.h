#pragma once

#include <cstdint>

#include "net/edition.h"
#include "net/file_error.h"
#include "net/net.h"
#include "net/options.h"
#include "views/canvas.h"
#include "views/trace_state.h"

namespace zellnetz {

// Moves the trace row on at the start of a step and draws the header of
// cell names (and in the table view the step number), logging them.
[[nodiscard]] FileStatus beginTraceRow(const Net& net, const Options& options,
                                       const Edition& edition, Canvas& canvas,
                                       TraceState& trace, LogState& log, std::int32_t timeStep);

}  // namespace zellnetz
