// Hand-made cells and connections for the engine's rule tests.
#pragma once

// Hand-made cells and connections for the engine's rule tests: values that
// keep a cell quiet unless a test says otherwise, and exact binary fractions
// so that expected results can be written down.

#include <string>
#include <utility>
#include <vector>

#include "net/net.h"
#include "net/records.h"

namespace zellnetz::testing {

// A loaded cell with the loading defaults of the full edition: threshold 1,
// no refractoriness, potential halved in a step without firing.
inline Cell quietCell(std::string name) {
  Cell cell;
  cell.name = std::move(name);
  cell.threshold = 1.0;
  cell.refractoryPeriod = 0;
  cell.decay = 0.5;
  cell.plasticity = 0.0;
  cell.plasticityBase = 0.0;
  cell.plasticityRate = 1.0;
  cell.plasticityStep = 0.0;
  return cell;
}

// A connection as loading leaves it when the file gives weight and delay.
inline Connection connectionTo(std::int32_t target, double weight, std::int32_t delay) {
  Connection k;
  k.target = target;
  k.weight = weight;
  k.initialWeight = weight;
  k.delay = delay;
  k.rule.weightFactor = 1.0;
  k.rule.maxWeight = weight;
  return k;
}

inline Net netOf(std::vector<Cell> cells, std::vector<std::vector<Connection>> outputs = {}) {
  outputs.resize(cells.size());
  return Net(std::move(cells), outputs);
}

}  // namespace zellnetz::testing
