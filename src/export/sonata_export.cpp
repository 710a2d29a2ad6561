// The SONATA export as a whole: nodes, edges, stimuli and configuration.
#include "export/sonata_export.h"

#include <vector>

#include "export/config_writer.h"
#include "export/edge_writer.h"
#include "export/hdf5_file.h"
#include "export/net_reading.h"
#include "export/node_table.h"
#include "export/node_writer.h"
#include "export/sonata_layout.h"
#include "export/stimulus_writer.h"
#include "export/text_output.h"

namespace zellnetz {

namespace {

// Turns a loaded net and a stimulus plan into a directory of SONATA files. The cells are first
// read and grouped into node types in memory; then the directories are made, and nodes, edges,
// stimuli and configuration follow, with the first failure ending the export. Connections are
// streamed from the net in buffers instead of being copied whole. The caller's approximation
// counts pass through both the cell and the connection mapping, so they are complete only after
// the edges are written.
FileStatus makeLayout(const std::string& outputDir) {
  for (const char* dir : {kNetworkDir, kInputsDir, kNeuronModelsDir, kSynapseModelsDir}) {
    if (FileStatus s = makeDirectories(outputDir + "/" + dir)) return s;
  }
  return std::nullopt;
}

// Null stands for a target that does not exist, such as the -1 of a connection naming a missing
// cell. Otherwise the pointer refers into cells and lasts as long as that vector.
const ExportCell* targetOf(const ExportConnection& c, const std::vector<ExportCell>& cells) {
  if (c.target < 0 || static_cast<std::size_t>(c.target) >= cells.size()) return nullptr;
  return &cells[static_cast<std::size_t>(c.target)];
}

// Holds references only, so the net and the cells must outlive it.
struct CellEdges {
  const Net& net;
  const std::vector<ExportCell>& cells;
  int transport;
};

FileStatus streamCellEdges(Hdf5File& file, const CellEdges& what, ApproximationCounts& counts) {
  // The net's connection count is an upper bound for the edges, as connections without a mapped
  // edge are skipped below; it only guides the chunk size.
  FileResult<EdgeWriter> writer =
      EdgeWriter::create(file, EdgePopulation{kCellEdgePopulation, kCellPopulation, kCellPopulation,
                                              what.net.connectionCount()});
  if (!writer) return writer.error();
  ConnectionStream stream(what.net);
  std::vector<ExportConnection> buffer(EdgeWriter::kBuffer);
  for (std::size_t n = stream.next(buffer); n > 0; n = stream.next(buffer)) {
    for (std::size_t i = 0; i < n; ++i) {
      const ExportConnection& c = buffer[i];
      const ConnectionEnds ends{what.cells[static_cast<std::size_t>(c.source)],
                                targetOf(c, what.cells)};
      const auto edge = mapConnection(c, ends, what.transport, counts);
      if (!edge) continue;
      const auto source = static_cast<std::uint64_t>(c.source);
      if (FileStatus s = writer->add(source, static_cast<std::uint64_t>(c.target), *edge)) {
        return s;
      }
    }
  }
  // Writes the edges still buffered in the writer, which would otherwise be missing from the file.
  return writer->finish();
}

FileStatus writeCellEdges(const std::string& outputDir, const CellEdges& what,
                          ApproximationCounts& counts) {
  FileResult<Hdf5File> file = Hdf5File::create(outputDir + "/" + kEdgesFile);
  if (!file) return file.error();
  // The writer lives inside this call, so its datasets are closed by the time close() runs.
  if (FileStatus s = streamCellEdges(*file, what, counts)) return s;
  if (FileStatus s = file->close()) return s;
  if (FileStatus s = writeTextFile(outputDir + "/" + kEdgeTypesFile, edgeTypesText())) return s;
  // The synapse takes its weight and delay from each edge.
  return writeTextFile(outputDir + "/" + kSynapseModelsDir + "/" + kSynapseFile, "{}\n");
}

}  // namespace

FileStatus exportSonata(const Net& net, const StimulusPlan& plan, const ExportSettings& settings,
                        ApproximationCounts& counts) {
  const std::vector<ExportCell> cells = readCells(net);
  const NodeTable nodes = buildNodeTable(cells, plan.runSteps, counts);
  const std::string& dir = settings.outputDir;
  if (FileStatus s = makeLayout(dir)) return s;
  if (FileStatus s = writeCellNodes(dir, cells, nodes)) return s;
  if (FileStatus s = writeCellEdges(dir, CellEdges{net, cells, settings.transport}, counts)) {
    return s;
  }
  if (FileStatus s = writeStimuli(dir, StimulusExport{cells, nodes, plan})) return s;
  return writeConfigs(dir, plan.runSteps);
}

}  // namespace zellnetz
