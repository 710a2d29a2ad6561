// Writing the stimulus spike trains and their virtual nodes.
#include "export/stimulus_writer.h"

#include <limits>
#include <numeric>

#include "export/edge_writer.h"
#include "export/hdf5_file.h"
#include "export/sonata_layout.h"
#include "export/text_output.h"

namespace zellnetz {

namespace {

// Marks a cell without a virtual node. It cannot clash with a real node, because cell indices are
// int32 and so there are far fewer nodes than this value.
constexpr std::uint32_t kNoNode = std::numeric_limits<std::uint32_t>::max();

// The stimulated cells in the order of their first stimulus; virtual node i
// stimulates cell stimulatedCells[i].
struct VirtualNodes {
  std::vector<std::int32_t> stimulatedCells;
  // By cell index, the inverse of stimulatedCells: kNoNode for a cell that is never stimulated.
  std::vector<std::uint32_t> nodeOfCell;
};

// Numbers the nodes in one pass over the stimuli: cells 7, 3, 7 give stimulatedCells {7, 3}, with
// nodeOfCell[7] = 0 and nodeOfCell[3] = 1. Every stimulus.cell must be below cellCount, since it
// indexes the table unchecked.
VirtualNodes virtualNodes(const StimulusPlan& plan, std::size_t cellCount) {
  VirtualNodes nodes;
  nodes.nodeOfCell.assign(cellCount, kNoNode);
  for (const Stimulus& stimulus : plan.stimuli) {
    std::uint32_t& node = nodes.nodeOfCell[static_cast<std::size_t>(stimulus.cell)];
    if (node != kNoNode) continue;
    node = static_cast<std::uint32_t>(nodes.stimulatedCells.size());
    nodes.stimulatedCells.push_back(stimulus.cell);
  }
  return nodes;
}

// All nodes share type 1 and group 0, so the columns differ only in the ids and names. Each column
// needs one entry per node, in node order.
FileStatus writeVirtualNodesFile(const std::string& path, const StimulusExport& what,
                                 const VirtualNodes& nodes) {
  FileResult<Hdf5File> file = Hdf5File::create(path);
  if (!file) return file.error();
  const std::size_t count = nodes.stimulatedCells.size();
  std::vector<std::uint64_t> ids(count);
  // The ids 0 to count - 1 serve twice: as node_id, and as node_group_index, because the only
  // group holds every node in the same order.
  std::iota(ids.begin(), ids.end(), std::uint64_t{0});
  std::vector<std::string> names;
  for (std::int32_t cell : nodes.stimulatedCells) {
    names.push_back(what.cells[static_cast<std::size_t>(cell)].name);
  }
  const std::string base = std::string("/nodes/") + kStimulusPopulation;
  if (FileStatus s = file->createGroup("/nodes")) return s;
  if (FileStatus s = file->createGroup(base)) return s;
  if (FileStatus s = file->createGroup(base + "/0")) return s;
  // Type 1 must match the single row of the node types table that writeStimuli writes.
  const std::vector<std::uint32_t> types(count, 1);
  const std::vector<std::uint32_t> groups(count, 0);
  if (FileStatus s = file->writeDataset<std::uint32_t>(base + "/node_type_id", types)) return s;
  if (FileStatus s = file->writeDataset<std::uint64_t>(base + "/node_id", ids)) return s;
  if (FileStatus s = file->writeDataset<std::uint32_t>(base + "/node_group_id", groups)) return s;
  if (FileStatus s = file->writeDataset<std::uint64_t>(base + "/node_group_index", ids)) return s;
  // The name of the cell that the node stimulates, for readers other than
  // the simulator.
  if (FileStatus s = file->writeStrings(base + "/0/name", names)) return s;
  return file->close();
}

FileStatus writeVirtualEdgesFile(const std::string& path, const StimulusExport& what,
                                 const VirtualNodes& nodes) {
  FileResult<Hdf5File> file = Hdf5File::create(path);
  if (!file) return file.error();
  {
    // The inner block ends the writer's life before file->close(), since the writer was created on
    // that file.
    FileResult<EdgeWriter> writer =
        EdgeWriter::create(*file, EdgePopulation{kStimulusEdgePopulation, kStimulusPopulation,
                                                 kCellPopulation, nodes.stimulatedCells.size()});
    if (!writer) return writer.error();
    // One edge per node, so sources are added in ascending order and the edge count equals the
    // number of stimulated cells. The weight depends on the neuron that the node table gives the
    // target cell.
    for (std::uint32_t node = 0; node < nodes.stimulatedCells.size(); ++node) {
      const auto cell = static_cast<std::size_t>(nodes.stimulatedCells[node]);
      // The spike of a stimulus in step s is sent at s + 1 ms and reaches the
      // cell one step later, in the step that corresponds to step s.
      const EdgeValues edge{stimulusWeight(what.nodes.neuronOf(cell)), kStepMs};
      if (FileStatus s = writer->add(node, cell, edge)) return s;
    }
    if (FileStatus s = writer->finish()) return s;
  }
  return file->close();
}

// Turns each stimulus into one spike, times[i] belonging to ids[i]. A stimulus of cell 7 in step 0
// becomes a spike at 1.0 ms from the node of cell 7.
FileStatus writeSpikesFile(const std::string& path, const StimulusPlan& plan,
                           const VirtualNodes& nodes) {
  std::vector<double> times;
  std::vector<std::uint64_t> ids;
  times.reserve(plan.stimuli.size());
  ids.reserve(plan.stimuli.size());
  for (const Stimulus& stimulus : plan.stimuli) {
    times.push_back(static_cast<double>(stimulus.step) * kStepMs + kStepMs);
    // Never kNoNode, provided that `nodes` was built from this same plan: virtualNodes gave every
    // cell in it a node.
    ids.push_back(nodes.nodeOfCell[static_cast<std::size_t>(stimulus.cell)]);
  }
  FileResult<Hdf5File> file = Hdf5File::create(path);
  if (!file) return file.error();
  const std::string base = std::string("/spikes/") + kStimulusPopulation;
  if (FileStatus s = file->createGroup("/spikes")) return s;
  if (FileStatus s = file->createGroup(base)) return s;
  // True only because plan.stimuli is in step order and the loop above keeps that order.
  // Reordering the stimuli would make this attribute wrong.
  if (FileStatus s = file->setStringAttribute(base, "sorting", "by_time")) return s;
  if (FileStatus s = file->writeDataset<double>(base + "/timestamps", times)) return s;
  if (FileStatus s = file->setStringAttribute(base + "/timestamps", "units", "ms")) return s;
  if (FileStatus s = file->writeDataset<std::uint64_t>(base + "/node_ids", ids)) return s;
  return file->close();
}

}  // namespace

// The node numbering is built once and handed to all three HDF5 writers, so that node ids mean the
// same cell in the nodes, edges and spikes files. The first failure is returned at once, and files
// already written stay. No directory is created here, although the paths lie in subfolders of
// outputDir.
FileStatus writeStimuli(const std::string& outputDir, const StimulusExport& what) {
  const VirtualNodes nodes = virtualNodes(what.plan, what.cells.size());
  const std::string dir = outputDir + "/";
  if (FileStatus s = writeVirtualNodesFile(dir + kStimulusNodesFile, what, nodes)) return s;
  if (FileStatus s =
          writeTextFile(dir + kStimulusNodeTypesFile, "node_type_id model_type\n1 virtual\n")) {
    return s;
  }
  if (FileStatus s = writeVirtualEdgesFile(dir + kStimulusEdgesFile, what, nodes)) return s;
  if (FileStatus s = writeTextFile(dir + kStimulusEdgeTypesFile, edgeTypesText())) return s;
  return writeSpikesFile(dir + kSpikesFile, what.plan, nodes);
}

}  // namespace zellnetz
