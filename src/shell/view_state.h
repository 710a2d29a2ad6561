// What the user chose to see of the net and the traces: zoom, position, trace start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "views/view_transform.h"

namespace zellnetz {

// The view state that the window, the headless driver and the Python
// module share, owned by the program like the options. It outlives a
// restart; a fitted view fits again whenever the net or the window changes.
struct ViewState {
  // The whole net in the window, fitted anew on every drawing of the view.
  bool fitted = false;
  // The zoom and position while not fitted.
  ViewTransform transform;
  // The first list position of the table and graph, once scrolled; it
  // replaces option "d" from then on.
  std::optional<std::int32_t> traceStart;
};

}  // namespace zellnetz
