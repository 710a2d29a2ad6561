// The SONATA export's reading on arbitrary bytes: the bytes up to a pair of
// NUL bytes are the net description file, the rest the input file. Loads
// the net, reads the stimuli and builds the node and edge tables. Beyond the
// sanitizers: the stimuli stand in step order within the run and name cells
// of the net, every cell has a node type, every connection is an edge or
// left out for a reason, and an edge keeps the connection's weight bit for
// bit.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "base/text_sink.h"
#include "export/approximation.h"
#include "export/connection_mapping.h"
#include "export/net_reading.h"
#include "export/node_table.h"
#include "export/stimulus_plan.h"
#include "fuzz_support.h"
#include "net/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zellnetz;
  fuzz::FuzzFiles files = fuzz::writeFuzzFiles(data, size, "export");
  Options& options = files.options;
  const Edition& edition = *files.edition;
  // The size also picks whether spikes travel at random.
  options.transport = size % 3 == 0 ? 50 : 100;

  StringSink protocol;
  LoadOutcome loaded = loadNet(options, edition, protocol);
  if (loaded.error) {
    if (fuzz::isUnfitCharacter(*loaded.error)) return 0;
    __builtin_trap();
  }
  StimulusProbe probe(loaded.net);
  // A run until stop can last 2^31 steps; the export only writes it down.
  const std::optional<std::int64_t> steps =
      size % 5 == 0 ? std::optional<std::int64_t>(size) : std::nullopt;
  FileResult<StimulusPlan> plan = readStimulusPlan({options.inputFile, steps}, edition, probe);
  if (!plan) {
    // A line with a character Latin-1 cannot hold is the input's one file error.
    if (fuzz::isUnfitCharacter(plan.error())) return 0;
    __builtin_trap();
  }
  std::int32_t previous = 0;
  for (const Stimulus& stimulus : plan->stimuli) {
    if (stimulus.step < previous || stimulus.step >= plan->runSteps) __builtin_trap();
    if (stimulus.cell < 0 || static_cast<std::size_t>(stimulus.cell) >= loaded.net.cells().size()) {
      __builtin_trap();
    }
    previous = stimulus.step;
  }

  // The tables that the export writes: node types and edges. (Writing them
  // as HDF5 files made a run of this target a hundred times slower; the
  // writers are tested by the export's own tests.)
  const std::vector<ExportCell> cells = readCells(loaded.net);
  if (cells.size() != loaded.net.cells().size()) __builtin_trap();
  ApproximationCounts counts;
  const NodeTable nodes = buildNodeTable(cells, plan->runSteps, counts);
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (nodes.typeOfCell[cell] < 1 || nodes.typeOfCell[cell] > nodes.types.size()) {
      __builtin_trap();
    }
  }
  ConnectionStream stream(loaded.net);
  std::vector<ExportConnection> buffer(64);
  std::size_t connections = 0;
  for (std::size_t n = stream.next(buffer); n > 0; n = stream.next(buffer)) {
    for (std::size_t i = 0; i < n; ++i) {
      const ExportConnection& c = buffer[i];
      if (c.source < 0 || static_cast<std::size_t>(c.source) >= cells.size()) __builtin_trap();
      const bool hasTarget = c.target >= 0 && static_cast<std::size_t>(c.target) < cells.size();
      if (!hasTarget && c.target != -1) __builtin_trap();
      const ConnectionEnds ends{cells[static_cast<std::size_t>(c.source)],
                                hasTarget ? &cells[static_cast<std::size_t>(c.target)] : nullptr};
      const auto edge = mapConnection(c, ends, options.transport, counts);
      // A connection is left out exactly when it has no target or never
      // delivers; an edge's delay is at least one step.
      if (edge.has_value() != (hasTarget && c.delay >= 0)) __builtin_trap();
      if (edge && !(edge->delay >= 1.0)) __builtin_trap();
      if (edge &&
          std::bit_cast<std::uint64_t>(edge->weight) != std::bit_cast<std::uint64_t>(c.weight)) {
        __builtin_trap();
      }
      ++connections;
    }
  }
  if (connections != loaded.net.firstOutput(cells.size())) __builtin_trap();
  if (counts.any() && counts.report().empty()) __builtin_trap();
  return 0;
}
