// The plot's numbers as CSV files: the held firings and the firing rate per step.
#pragma once

#include <string>

#include "base/file_error.h"
#include "net/net.h"
#include "views/plot_history.h"

namespace zellnetz {

// Every firing of the held steps as the spike recording writes it
// (step,position,cell).
[[nodiscard]] FileStatus writePlotSpikes(const PlotHistory& history, const Net& net,
                                         const std::string& path);

// One row per held step: step,fired,percent,average — the cells that fired,
// their share in percent and its moving average over `window` steps, as
// the plot draws them.
[[nodiscard]] FileStatus writePlotRates(const PlotHistory& history, int window,
                                        const std::string& path);

// Where writePlotRates goes beside the spikes' file: "runs/a.csv" gives
// "runs/a_rate.csv", a name without ".csv" gets "_rate.csv" added.
std::string ratePathBeside(const std::string& spikesPath);

}  // namespace zellnetz
