// Writes the cells as a node population: the nodes file, its types table
// and one dynamics file per node type.
#pragma once

#include <string>
#include <vector>

#include "base/file_error.h"
#include "export/export_net.h"
#include "export/node_table.h"

namespace zellnetz {

[[nodiscard]] FileStatus writeCellNodes(const std::string& outputDir,
                                        const std::vector<ExportCell>& cells,
                                        const NodeTable& table);

// The dynamics file of one node type (JSON).
std::string neuronDynamicsText(const NeuronParameters& neuron);

}  // namespace zellnetz
