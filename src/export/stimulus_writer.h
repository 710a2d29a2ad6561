// Writes the stimuli: one virtual node per stimulated cell, its edge to the
// cell, and the spike file with one spike per stimulus.
#pragma once

#include <string>
#include <vector>

#include "base/file_error.h"
#include "export/export_net.h"
#include "export/node_table.h"
#include "export/stimulus_plan.h"

namespace zellnetz {

struct StimulusExport {
  const std::vector<ExportCell>& cells;
  const NodeTable& nodes;
  const StimulusPlan& plan;
};

[[nodiscard]] FileStatus writeStimuli(const std::string& outputDir, const StimulusExport& what);

}  // namespace zellnetz
