// The table of nodes that the export writes, one row per cell.
#include "export/node_table.h"

#include <map>

namespace zellnetz {

NodeTable buildNodeTable(const std::vector<ExportCell>& cells, std::int64_t runSteps,
                         ApproximationCounts& counts) {
  NodeTable table;
  table.typeOfCell.reserve(cells.size());
  std::map<NeuronParameters, std::uint32_t> typeIds;
  for (const ExportCell& cell : cells) {
    const NeuronParameters neuron = mapCell(cell, runSteps, counts);
    auto [entry, added] = typeIds.try_emplace(neuron, table.types.size() + 1);
    if (added) table.types.push_back(neuron);
    table.typeOfCell.push_back(entry->second);
  }
  return table;
}

}  // namespace zellnetz
