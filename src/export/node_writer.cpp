// Writing the nodes file of the SONATA export.
#include "export/node_writer.h"

#include <numeric>

#include "export/hdf5_file.h"
#include "export/sonata_layout.h"
#include "export/text_output.h"

namespace zellnetz {

namespace {

// Node ids, group ids and group indices of a population of `count` nodes
// that all keep their attributes in group 0, in node order.
FileStatus writeNodeIndex(Hdf5File& file, const std::string& population, std::size_t count) {
  // One ascending list serves as both node ids and group indices, because all nodes share group 0:
  // of 3 nodes, the last has id 2 and its attributes at index 2.
  std::vector<std::uint64_t> ids(count);
  std::iota(ids.begin(), ids.end(), std::uint64_t{0});
  const std::vector<std::uint32_t> groups(count, 0);
  const std::string base = "/nodes/" + population;
  if (FileStatus s = file.writeDataset<std::uint64_t>(base + "/node_id", ids)) return s;
  if (FileStatus s = file.writeDataset<std::uint32_t>(base + "/node_group_id", groups)) return s;
  return file.writeDataset<std::uint64_t>(base + "/node_group_index", ids);
}

// Stores name, row and column at the cell's list position, which is what the group indices written
// by writeNodeIndex point to. Unset rows and columns go in as -1. The population's group must
// already exist.
FileStatus writeCellAttributes(Hdf5File& file, const std::vector<ExportCell>& cells) {
  std::vector<std::string> names;
  std::vector<std::int32_t> rows;
  std::vector<std::int32_t> columns;
  for (const ExportCell& cell : cells) {
    names.push_back(cell.name);
    rows.push_back(cell.row);
    columns.push_back(cell.col);
  }
  const std::string group = std::string("/nodes/") + kCellPopulation + "/0";
  if (FileStatus s = file.createGroup(group)) return s;
  if (FileStatus s = file.writeStrings(group + "/name", names)) return s;
  if (FileStatus s = file.writeDataset<std::int32_t>(group + "/row", rows)) return s;
  return file.writeDataset<std::int32_t>(group + "/column", columns);
}

FileStatus writeNodesFile(const std::string& path, const std::vector<ExportCell>& cells,
                          const NodeTable& table) {
  FileResult<Hdf5File> file = Hdf5File::create(path);
  // A return before close() lets the destructor discard the temporary file, so a failed step
  // leaves no partial nodes file under the final name.
  if (!file) return file.error();
  const std::string population = std::string("/nodes/") + kCellPopulation;
  // Parents come before children, as createGroup does not make missing ones, and the datasets
  // below need the population's group.
  if (FileStatus s = file->createGroup("/nodes")) return s;
  if (FileStatus s = file->createGroup(population)) return s;
  if (FileStatus s =
          file->writeDataset<std::uint32_t>(population + "/node_type_id", table.typeOfCell)) {
    return s;
  }
  if (FileStatus s = writeNodeIndex(*file, kCellPopulation, cells.size())) return s;
  if (FileStatus s = writeCellAttributes(*file, cells)) return s;
  return file->close();
}

std::string nodeTypesText(const NodeTable& table) {
  std::string text = "node_type_id model_type model_template dynamics_params\n";
  // Ids count from 1, matching the values in typeOfCell. Each row has four values separated by
  // spaces, in the order of the header, so no value may contain a space.
  for (std::uint32_t id = 1; id <= table.types.size(); ++id) {
    text += std::to_string(id) + " point_process nest:iaf_psc_delta " + neuronModelFile(id) + "\n";
  }
  return text;
}

}  // namespace

// Builds the JSON text by hand, with realText formatting the numbers that differ between types.
// Rest, reset and starting potential are all 0, so the threshold is measured from rest. With C_m
// at 1 the constant current settles the potential towards I_e times tau_m, and a delta input
// shifts it by its weight. With refractory_input false, NEST drops spikes that arrive during the
// refractory time.
std::string neuronDynamicsText(const NeuronParameters& neuron) {
  return "{\n"
         "  \"V_th\": " +
         realText(neuron.threshold) +
         ",\n"
         "  \"V_reset\": 0.0,\n"
         "  \"E_L\": 0.0,\n"
         "  \"V_m\": 0.0,\n"
         "  \"V_min\": " +
         realText(neuron.potentialFloor()) +
         ",\n"
         "  \"tau_m\": " +
         realText(neuron.membraneTime) +
         ",\n"
         "  \"C_m\": 1.0,\n"
         "  \"t_ref\": " +
         realText(neuron.refractoryTime) +
         ",\n"
         "  \"I_e\": " +
         realText(neuron.current) +
         ",\n"
         "  \"refractory_input\": false\n"
         "}\n";
}

// Writes the nodes file, then the types table, then the dynamics files, and returns at the first
// failure; files finished by then stay in place. The target directories have to exist, which
// exportSonata sees to beforehand.
FileStatus writeCellNodes(const std::string& outputDir, const std::vector<ExportCell>& cells,
                          const NodeTable& table) {
  if (FileStatus s = writeNodesFile(outputDir + "/" + kNodesFile, cells, table)) return s;
  if (FileStatus s = writeTextFile(outputDir + "/" + kNodeTypesFile, nodeTypesText(table))) {
    return s;
  }
  const std::string modelsDir = outputDir + "/" + kNeuronModelsDir + "/";
  for (std::uint32_t id = 1; id <= table.types.size(); ++id) {
    // Type id 1 is types[0]. The file name comes from the same neuronModelFile(id) that the types
    // table refers to, so the two must keep using the same ids.
    const std::string text = neuronDynamicsText(table.types[id - 1]);
    if (FileStatus s = writeTextFile(modelsDir + neuronModelFile(id), text)) return s;
  }
  return std::nullopt;
}

}  // namespace zellnetz
