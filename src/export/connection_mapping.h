// Maps a connection to an edge with a weight and a delay in ms, and tells
// what about it the static edge cannot express.
#pragma once

#include <optional>

#include "export/approximation.h"
#include "export/export_net.h"

namespace zellnetz {

struct EdgeValues {
  double weight = 0.0;  // mV jump of the target's potential
  double delay = 1.0;   // ms
};

// A cell's plasticity never moves from its loaded value during a run.
bool plasticityIsFixed(const ExportCell& cell);

// The cells at both ends of a connection; target is null for a connection
// to a cell that does not exist.
struct ConnectionEnds {
  const ExportCell& source;
  const ExportCell* target;
};

// The edge for `connection`, or nothing for a connection that never
// delivers (no target cell, or a delay below 0). `transport` is the value
// of option p.
std::optional<EdgeValues> mapConnection(const ExportConnection& connection,
                                        const ConnectionEnds& ends, int transport,
                                        ApproximationCounts& counts);

}  // namespace zellnetz
