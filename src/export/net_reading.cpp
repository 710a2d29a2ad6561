// The loaded net and its input file as the export sees them.
#include "export/net_reading.h"

#include <algorithm>
#include <utility>

namespace zellnetz {

// Turns the program's net into the exporter's plain records and builds the reduced net that the
// input reader works on. Cells are copied whole, while connections are handed out in pieces by a
// stream that remembers its cell and its offset within that cell's outputs. Both use the position
// in the net's cell list as cell index, so sources and targets can index the copied cells. The
// probe keeps that order too, and its potentials serve as marks that are read and then cleared.
std::vector<ExportCell> readCells(const Net& net) {
  std::vector<ExportCell> cells;
  cells.reserve(net.cellCount());
  for (const Cell& cell : net.cells()) {
    cells.push_back(ExportCell{cell.name, cell.row, cell.col, cell.threshold, cell.refractoryPeriod,
                               cell.decay, cell.plasticity, cell.plasticityBase,
                               cell.plasticityRate, cell.plasticityStep});
  }
  return cells;
}

std::size_t ConnectionStream::next(std::span<ExportConnection> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size() && cell_ < net_.cellCount()) {
    const ConnectionRange outputs = net_.outputs(cell_);
    // Limited by both the cell's remaining outputs and the free space. For two cells with 3 and 2
    // outputs and a buffer of 4, the first call takes 3 and 1, the second takes the last 1, and
    // the third returns 0.
    const std::size_t count = std::min(outputs.size() - offset_, buffer.size() - filled);
    const auto first = static_cast<std::uint32_t>(outputs.first + offset_);
    for (std::uint32_t k = first; k < first + count; ++k) {
      buffer[filled++] = ExportConnection{static_cast<std::int32_t>(cell_),
                                          net_.target(k),
                                          net_.weight(k),
                                          net_.delay(k),
                                          net_.weightFactor(k),
                                          net_.maxWeight(k),
                                          net_.learnIncrement(k)};
    }
    offset_ += count;
    // Also true at once for a cell without outputs, which is thus passed over instead of stalling
    // the loop.
    if (offset_ == outputs.size()) {
      ++cell_;
      offset_ = 0;
    }
  }
  return filled;
}

namespace {

// A stimulus sets the potential to the threshold plus a fixed amount, so a
// probe cell with threshold 0 holds a positive potential once stimulated.
Net namesOnly(const Net& net) {
  std::vector<Cell> cells(net.cellCount());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i].name = net.cells()[i].name;
    cells[i].threshold = 0.0;
  }
  std::vector<std::uint32_t> firstOutput(cells.size() + 1, 0);
  std::vector<Connection> none;
  return Net(std::move(cells), std::move(none), std::move(firstOutput));
}

}  // namespace

StimulusProbe::StimulusProbe(const Net& net) : probe_(namesOnly(net)) {}

void StimulusProbe::takeStimulated(std::vector<std::int32_t>& cells) {
  const std::span<Cell> probeCells = probe_.cells();
  for (std::size_t i = 0; i < probeCells.size(); ++i) {
    if (probeCells[i].potential != 0.0) {
      cells.push_back(static_cast<std::int32_t>(i));
      // Without clearing, the cell would be reported again on the next call. Several stimuli to
      // one cell between two calls give one entry.
      probeCells[i].potential = 0.0;
    }
  }
}

}  // namespace zellnetz
