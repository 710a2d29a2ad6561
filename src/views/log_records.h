#pragma once

#include "net/file_error.h"
#include "views/trace_state.h"

namespace zellnetz {

// Ends the previous step's log row and begins a header line when one is due.
[[nodiscard]] FileStatus beginLogRow(LogState& log);

}  // namespace zellnetz
