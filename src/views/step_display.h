#pragma once

#include <cstdint>

#include "net/edition.h"
#include "net/file_error.h"
#include "net/net.h"
#include "net/options.h"
#include "views/canvas.h"
#include "views/trace_state.h"

namespace zellnetz {

// Shows every cell's state in the selected views and writes its log record.
[[nodiscard]] FileStatus showStep(Net& net, const Options& options, const Edition& edition,
                                  Canvas& canvas, TraceState& trace, LogState& log,
                                  std::int32_t timeStep);

}  // namespace zellnetz
