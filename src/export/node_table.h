// The neuron parameters of every cell, gathered into node types: one type
// per distinct parameter set, since a node type carries the parameters.
#pragma once

#include <cstdint>
#include <vector>

#include "export/approximation.h"
#include "export/cell_mapping.h"
#include "export/export_net.h"

namespace zellnetz {

struct NodeTable {
  std::vector<NeuronParameters> types;  // type id t is types[t - 1]
  std::vector<std::uint32_t> typeOfCell;

  const NeuronParameters& neuronOf(std::size_t cell) const { return types[typeOfCell[cell] - 1]; }
};

// Type ids count from 1 in the order of the cells that first use them.
NodeTable buildNodeTable(const std::vector<ExportCell>& cells, std::int64_t runSteps,
                         ApproximationCounts& counts);

}  // namespace zellnetz
