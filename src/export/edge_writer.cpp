// Writing the edges file of the SONATA export.
#include "export/edge_writer.h"

#include <algorithm>
#include <utility>

#include "export/sonata_layout.h"

namespace zellnetz {

namespace {

// Streams edges into one SONATA edge population of an HDF5 file, held as parallel columns in which
// row i of each dataset belongs to edge i. create() sets up the groups, datasets and population
// attributes; add() gathers edges in memory and hands them to flush() whenever kBuffer are
// waiting. The destructor writes nothing, so a last flush() must follow the final add(). The edge
// type number goes into both the rows and the types table, which ties the two together.
constexpr std::uint32_t kEdgeType = 1;

}  // namespace

// create() fills these by position, and they all have one type, so a changed order would still
// compile but send values to the wrong columns.
struct EdgeWriter::Datasets {
  AppendableDataset source;
  AppendableDataset target;
  AppendableDataset type;
  AppendableDataset group;
  AppendableDataset groupIndex;
  AppendableDataset weight;
  AppendableDataset delay;
};

// Since add() flushes at kBuffer and clearing keeps the capacity, the buffers need not grow again.
EdgeWriter::EdgeWriter(std::unique_ptr<Datasets> datasets) : datasets_(std::move(datasets)) {
  sources_.reserve(kBuffer);
  targets_.reserve(kBuffer);
  indices_.reserve(kBuffer);
  weights_.reserve(kBuffer);
  delays_.reserve(kBuffer);
}

// Defaulted here, where Datasets is complete, because the unique_ptr must be able to delete it.
EdgeWriter::EdgeWriter(EdgeWriter&&) noexcept = default;
EdgeWriter& EdgeWriter::operator=(EdgeWriter&&) noexcept = default;
EdgeWriter::~EdgeWriter() = default;

// HDF5 allows no chunk of length 0, so 0 expected edges give 1; a count above kBuffer gives
// kBuffer, the size of a full flush.
std::size_t EdgeWriter::chunkLength(std::uint64_t expectedEdges) {
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(expectedEdges, 1, kBuffer));
}

FileResult<EdgeWriter> EdgeWriter::create(Hdf5File& file, const EdgePopulation& population) {
  const std::size_t chunk = chunkLength(population.expectedEdges);
  const std::string base = "/edges/" + population.name;
  // Parents come first: the datasets below need the population's group and its subgroup 0.
  if (FileStatus s = file.createGroup("/edges")) return *s;
  if (FileStatus s = file.createGroup(base)) return *s;
  if (FileStatus s = file.createGroup(base + "/0")) return *s;
  auto u64 = [&](const std::string& name) {
    return file.createAppendable<std::uint64_t>(base + name, chunk);
  };
  auto u32 = [&](const std::string& name) {
    return file.createAppendable<std::uint32_t>(base + name, chunk);
  };
  auto f64 = [&](const std::string& name) {
    return file.createAppendable<double>(base + name, chunk);
  };
  // Same order as the fields of Datasets. All seven are attempted before the first error in the
  // list is returned.
  FileResult<AppendableDataset> results[] = {
      u64("/source_node_id"),   u64("/target_node_id"), u32("/edge_type_id"), u32("/edge_group_id"),
      u64("/edge_group_index"), f64("/0/syn_weight"),   f64("/0/delay")};
  for (auto& result : results) {
    if (!result) return result.error();
  }
  // Node ids count within a population, so each id column must name the population it refers to.
  if (FileStatus s = file.setStringAttribute(base + "/source_node_id", "node_population",
                                             population.sourcePopulation)) {
    return *s;
  }
  if (FileStatus s = file.setStringAttribute(base + "/target_node_id", "node_population",
                                             population.targetPopulation)) {
    return *s;
  }
  // Dereferencing is valid because the loop above has returned on any failed result.
  auto datasets = std::make_unique<Datasets>(
      Datasets{std::move(*results[0]), std::move(*results[1]), std::move(*results[2]),
               std::move(*results[3]), std::move(*results[4]), std::move(*results[5]),
               std::move(*results[6])});
  return EdgeWriter(std::move(datasets));
}

FileStatus EdgeWriter::add(std::uint64_t source, std::uint64_t target, const EdgeValues& values) {
  sources_.push_back(source);
  targets_.push_back(target);
  // The row within group 0, taken before the push: with 10 edges written and 2 waiting, the next
  // gets 12.
  indices_.push_back(written_ + indices_.size());
  weights_.push_back(values.weight);
  delays_.push_back(values.delay);
  if (sources_.size() == kBuffer) return flush();
  return std::nullopt;
}

FileStatus EdgeWriter::flush() {
  const std::size_t count = sources_.size();
  if (count == 0) return std::nullopt;
  // These two columns are constant, so they are built per flush instead of being buffered; group 0
  // is the subgroup that holds weight and delay.
  const std::vector<std::uint32_t> types(count, kEdgeType);
  const std::vector<std::uint32_t> groups(count, 0);
  Datasets& d = *datasets_;
  // An error partway leaves the columns at different lengths and the buffers full, so calling
  // flush() again would append the finished columns twice.
  if (FileStatus s = d.source.append<std::uint64_t>(sources_)) return s;
  if (FileStatus s = d.target.append<std::uint64_t>(targets_)) return s;
  if (FileStatus s = d.type.append<std::uint32_t>(types)) return s;
  if (FileStatus s = d.group.append<std::uint32_t>(groups)) return s;
  if (FileStatus s = d.groupIndex.append<std::uint64_t>(indices_)) return s;
  if (FileStatus s = d.weight.append<double>(weights_)) return s;
  if (FileStatus s = d.delay.append<double>(delays_)) return s;
  // Raised only once all columns are appended, so that the next indices continue from the rows in
  // the file.
  written_ += count;
  sources_.clear();
  targets_.clear();
  indices_.clear();
  weights_.clear();
  delays_.clear();
  return std::nullopt;
}

// The table has no weight or delay column, as both are stored per edge.
std::string edgeTypesText() {
  return std::string("edge_type_id model_template dynamics_params\n") + std::to_string(kEdgeType) +
         " static_synapse " + kSynapseFile + "\n";
}

}  // namespace zellnetz
