// Which cell lies under a point of the window, and its values as a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"

namespace zellnetz {

// The list index of the cell shown at (x, y) of the canvas: a placed
// cell's ring in the net view, its block in the matrix view, its column in
// the table or graph view. Empty where no cell is shown (and in the spike
// list, which has no place per cell).
std::optional<std::size_t> cellAtPoint(const Net& net, const Options& options,
                                       const Edition& edition, int x, int y);

// The outgoing connections a description lists one by one; the rest is
// counted.
inline constexpr std::size_t kListedConnections = 20;

// The cell's name, list position, potential, threshold, refractory count
// and period, decay, plasticity values and outgoing connections (target,
// weight, delay, spike under way), numbers written as the state dump writes
// them. One line each, German, ending without a line end.
std::string describeCell(const Net& net, std::size_t index);

// The connection's owner and target, its weight (and the weight it started
// with), delay, the values of its learning rule and the spike under way,
// with the key letters of the net description file; lines as above.
std::string describeConnection(const Net& net, std::uint32_t index);

}  // namespace zellnetz
