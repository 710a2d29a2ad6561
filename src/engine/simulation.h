#pragma once

#include <cstdint>

#include "engine/input_reader.h"
#include "engine/random.h"
#include "net/edition.h"
#include "net/file_error.h"
#include "net/net.h"
#include "net/options.h"
#include "views/canvas.h"
#include "views/trace_state.h"

namespace zellnetz {

// The state that a time step reads and writes.
struct Simulation {
  Net net;
  bool netError = false;
  std::int32_t timeStep = 0;
  Random random;
  InputReader input;
  bool stopFlag = false;
  TraceState trace;
  LogState log;
  std::int32_t counterY = 0;
  bool counterStale = false;
};

// One time step: log and trace row, cell update, input, transport, display
// pass, step number; then timeStep advances. An input/output error ends the
// step where it happens.
[[nodiscard]] FileStatus runStep(Simulation& sim, const Options& options, const Edition& edition,
                                 Canvas& canvas);

}  // namespace zellnetz
