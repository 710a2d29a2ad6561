// Cells in each state of a step, small nets of them, and the display pass for view tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "net/net.h"
#include "net/records.h"
#include "views/drawn_levels.h"
#include "views/step_display.h"
#include "views/trace_view.h"

namespace zellnetz::testing {

// Cells in the three states of a step, with a refractory period of 3.
inline Cell restingCell(std::string name, double potential, double threshold = 10.0) {
  Cell cell;
  cell.name = std::move(name);
  cell.threshold = threshold;
  cell.refractoryPeriod = 3;
  cell.potential = potential;
  return cell;
}

inline Cell firedCell(std::string name) {
  Cell cell = restingCell(std::move(name), 0.0);
  cell.refractoryCount = 3;
  return cell;
}

inline Cell refractoryCell(std::string name, double potential = 0.0) {
  Cell cell = restingCell(std::move(name), potential);
  cell.refractoryCount = 2;
  return cell;
}

inline Cell placed(Cell cell, int row, int col) {
  cell.row = row;
  cell.col = col;
  return cell;
}

// A net of the given cells in list order, without connections.
inline Net netOf(std::vector<Cell> cells) {
  std::vector<std::vector<Connection>> outputs(cells.size());
  return Net(std::move(cells), outputs);
}

// The display pass with every drawn level at 0, as after loading: for the
// views that keep no levels between steps.
inline FileStatus displayPass(const Net& net, const TracePass& pass, std::int32_t timeStep) {
  DrawnLevels levels;
  levels.reset(net);
  return showStep(net, pass, levels, timeStep);
}

}  // namespace zellnetz::testing
