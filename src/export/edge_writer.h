// Writes one edge population into an HDF5 file, a buffer at a time, so that
// the edges never need to be held all at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/connection_mapping.h"
#include "export/hdf5_file.h"

namespace zellnetz {

struct EdgePopulation {
  std::string name;
  std::string sourcePopulation;
  std::string targetPopulation;
  // At least the number of edges that will be added: a small population gets
  // small chunks, so its file is not a chunk's worth of empty space.
  std::uint64_t expectedEdges = 0;
};

class EdgeWriter {
 public:
  // Edges handed to add() are written in pieces of this many.
  static constexpr std::size_t kBuffer = std::size_t{1} << 16;
  // The HDF5 chunk length, in edges, of a population of `expectedEdges`.
  static std::size_t chunkLength(std::uint64_t expectedEdges);

  [[nodiscard]] static FileResult<EdgeWriter> create(Hdf5File& file,
                                                     const EdgePopulation& population);
  EdgeWriter(EdgeWriter&&) noexcept;
  EdgeWriter& operator=(EdgeWriter&&) noexcept;
  // Closes the datasets, which must happen before their file is closed.
  ~EdgeWriter();

  [[nodiscard]] FileStatus add(std::uint64_t source, std::uint64_t target,
                               const EdgeValues& values);
  // Writes what is buffered; the datasets are closed when the writer goes.
  [[nodiscard]] FileStatus finish() { return flush(); }
  std::uint64_t written() const { return written_; }

 private:
  struct Datasets;
  explicit EdgeWriter(std::unique_ptr<Datasets> datasets);
  FileStatus flush();

  std::unique_ptr<Datasets> datasets_;
  std::vector<std::uint64_t> sources_;
  std::vector<std::uint64_t> targets_;
  std::vector<std::uint64_t> indices_;
  std::vector<double> weights_;
  std::vector<double> delays_;
  std::uint64_t written_ = 0;
};

// The types table of an edge population with the one static synapse type.
std::string edgeTypesText();

}  // namespace zellnetz
