#include "engine/cell_update.h"

#include <cassert>
#include <cmath>

#include "engine/engine_state.h"
#include "views/colour.h"
#include "views/net_view.h"

namespace zellnetz {

namespace {

// The result of every evaluation goes to a volatile store, so the optimiser
// must compute each arctangent; the loop is the only thing option "Z" does.
void pace(std::int32_t slowDown) {
  // 64 bits: Z × 2000 overflows 32 bits for Z above about a million.
  const std::int64_t n = static_cast<std::int64_t>(slowDown) * 2000;
  volatile double sink = 0.0;
  for (std::int64_t k = 0; k <= n; ++k) sink = std::atan(static_cast<double>(k));
  (void)sink;
}

std::int32_t wrappedDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

void plasticityOnFiring(Cell& cell) {
  if (cell.plasticityStep < 0) {
    cell.plasticity = cell.plasticity + cell.plasticity * cell.plasticityStep;
  } else {
    cell.plasticity = cell.plasticity + (1 - cell.plasticity) * cell.plasticityStep;
  }
}

// The ring wipes the state glyph; the display pass of the same step fills it
// again from level 0.
void clearGlyph(Cell& cell, const Edition& edition, Canvas& canvas) {
  canvas.setPenColour(clBlack);
  drawCellRing(canvas, cell);
  drawCellLabel(canvas, cell, edition);
  cell.drawnLevel = 0;
}

// The spikes on the cell's connections start when the walk is done
// (EngineState::startSpikes); nothing in the walk reads them.
void fire(Cell& cell) {
  plasticityOnFiring(cell);
  cell.potential = 0.0;
  cell.refractoryCount = cell.refractoryPeriod;
}

void decayAndRecover(Cell& cell, const Options& options, const Edition& edition, Canvas& canvas) {
  cell.potential = cell.potential * cell.decay;
  if (cell.refractoryCount > 0) {
    --cell.refractoryCount;
    if (cell.refractoryCount == 0 && options.anyNetView() && cell.col != -1) {
      clearGlyph(cell, edition, canvas);
    }
  }
}

void driftPlasticity(Cell& cell) {
  if (cell.refractoryCount != 0) return;
  if (cell.plasticityRate < 1) {
    cell.plasticity = cell.plasticity * cell.plasticityRate;
    if (cell.plasticityStep > 0 && cell.plasticity < cell.plasticityBase) {
      cell.plasticity = cell.plasticityBase;
    }
  } else {
    cell.plasticity = cell.plasticity * (1 + (cell.plasticityRate - 1) * (1 - cell.plasticity));
    if (cell.plasticity > cell.plasticityBase) cell.plasticity = cell.plasticityBase;
  }
}

// The weight change of a connection to a cell with a negative plasticity
// step; `weight` and `lastArrival` are the connection's as the engine keeps
// them. `target` is read as it stands now: a cell earlier in the list has
// already been updated in this walk, a later one still holds the previous
// step's values, and it may be the owner itself.
void changeWeightByTarget(Connection& connection, double& weight, std::int32_t lastArrival,
                          const Cell& target, std::int32_t timeStep) {
  if (target.refractoryCount == target.refractoryPeriod || target.potential >= target.threshold) {
    connection.recent =
        lastArrival >= 0 && wrappedDifference(timeStep, lastArrival) <= connection.window;
  }
  const double f =
      (connection.recent || connection.window < 0) ? target.plasticity : target.plasticityBase;
  weight = weight * (1 - f + connection.weightFactor * f);
}

}  // namespace

void updateCells(Net& net, const Options& options, const Edition& edition, Canvas& canvas,
                 std::int32_t timeStep) {
  pace(options.slowDown);
  EngineState& state = EngineState::of(net);
  std::vector<Cell>& cells = net.cells();
  const std::span<Connection> connections = net.connectionsAsStored();
  const std::span<double> weights = state.weights();
  const std::span<const std::int32_t> lastArrivals = state.lastArrivals();
  // Every phase of one cell completes before the next cell is taken.
  for (std::size_t index = 0; index < cells.size(); ++index) {
    Cell& cell = cells[index];
    if (cell.potential >= cell.threshold) {
      fire(cell);
      state.noteFiring(static_cast<std::uint32_t>(index));
    } else {
      decayAndRecover(cell, options, edition, canvas);
    }
    driftPlasticity(cell);
    for (const std::uint32_t k : state.targetRuleWork(index)) {
      Connection& connection = connections[k];
      changeWeightByTarget(connection, weights[k], lastArrivals[k],
                           cells[static_cast<std::size_t>(connection.target)], timeStep);
    }
  }
  state.scaleWeights();
  state.startSpikes(net);
  net.markConnectionsBehind();
}

}  // namespace zellnetz
