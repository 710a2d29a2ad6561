// Writes a loaded net and its stimuli as a network of point neurons in the
// SONATA layout: nodes, edges, types tables, dynamics, spike input and the
// configuration files.
#pragma once

#include <string>

#include "base/file_error.h"
#include "export/approximation.h"
#include "export/stimulus_plan.h"
#include "net/net.h"

namespace zellnetz {

struct ExportSettings {
  std::string outputDir;
  int transport = 100;  // option p
};

// What cannot be expressed is exported as its nearest static equivalent and
// counted in `counts`.
[[nodiscard]] FileStatus exportSonata(const Net& net, const StimulusPlan& plan,
                                      const ExportSettings& settings, ApproximationCounts& counts);

}  // namespace zellnetz
