// A plain reference model of a step over linked lists.
#pragma once

// A plain model of the three phases of a step that change the net: the cell
// update, the stimuli of the input file and the spike transport. It keeps
// the net as singly linked lists built by front insertion and walks them the
// obvious way, one rule after the other, so that it can be read against the
// rules of the program line by line. The engine in src/engine is checked
// against it bit for bit; a faster engine must give the same results.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "net/net.h"
#include "net/records.h"

namespace zellnetz::reference {

struct Connection;

struct Cell {
  std::string name;
  std::int32_t row = -1;
  std::int32_t col = -1;
  Cell* next = nullptr;
  Connection* outputs = nullptr;
  double threshold = -1.0;
  std::int32_t refractoryPeriod = -1;
  double decay = -1.0;
  std::int32_t refractoryCount = 0;
  double potential = 0.0;
  double plasticity = -1.0;
  double plasticityBase = -1.0;
  double plasticityRate = -1.0;
  double plasticityStep = -1.0;
};

struct Connection {
  Connection* next = nullptr;
  Cell* target = nullptr;
  double weight = -1.0;
  std::int32_t delay = -1;
  std::int32_t transit = 0;
  double initialWeight = -1.0;
  double weightFactor = -1.0;
  double maxWeight = -1.0;
  double learnIncrement = -1.0;
  std::int32_t lastArrival = -1;
  std::int32_t window = -1;
  bool recent = false;
};

// A 32-bit integer result as the machine's two's complement arithmetic
// gives it: the exact result taken modulo 2^32.
inline std::int32_t as32(std::int64_t exact) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(exact & 0xFFFFFFFFLL));
}

// What the phases read and write besides the net.
struct World {
  Cell* cells = nullptr;
  std::int32_t timeStep = 0;
  std::uint32_t seed = 0;
  std::int32_t optionP = 100;
  bool netViewSelected = false;
  bool resetsPlasticityOnArrival = true;
  std::size_t nameLength = 6;

  // Cells whose glyph the last updateCells cleared, in walk order.
  std::vector<const Cell*> clearedGlyphs;

  std::deque<Cell> cellStore;
  std::deque<Connection> connectionStore;

  // Builds the lists so that a walk from `cells` meets the cells and their
  // connections in the same order as a walk over `net`.
  explicit World(const Net& net) {
    std::vector<Cell*> byIndex(net.cellCount());
    for (std::size_t i = net.cellCount(); i-- > 0;) {
      const zellnetz::Cell& from = net.cells()[i];
      Cell& cell = cellStore.emplace_back();
      cell.name = from.name;
      cell.row = from.row;
      cell.col = from.col;
      cell.threshold = from.threshold;
      cell.refractoryPeriod = from.refractoryPeriod;
      cell.decay = from.decay;
      cell.refractoryCount = from.refractoryCount;
      cell.potential = from.potential;
      cell.plasticity = from.plasticity;
      cell.plasticityBase = from.plasticityBase;
      cell.plasticityRate = from.plasticityRate;
      cell.plasticityStep = from.plasticityStep;
      cell.next = cells;
      cells = &cell;
      byIndex[i] = &cell;
    }
    for (std::size_t i = 0; i < net.cellCount(); ++i) {
      auto outputs = net.outputList(i);
      for (std::size_t j = outputs.size(); j-- > 0;) {
        const zellnetz::Connection& from = outputs[j];
        Connection& k = connectionStore.emplace_back();
        k.target = byIndex[static_cast<std::size_t>(from.target)];
        k.weight = from.weight;
        k.delay = from.delay;
        k.transit = from.transit;
        k.initialWeight = from.initialWeight;
        k.weightFactor = from.rule.weightFactor;
        k.maxWeight = from.rule.maxWeight;
        k.learnIncrement = from.rule.learnIncrement;
        k.lastArrival = from.lastArrival;
        k.window = from.rule.window;
        k.recent = from.recent;
        k.next = byIndex[i]->outputs;
        byIndex[i]->outputs = &k;
      }
    }
  }

  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // seed := (seed × 134775813 + 1) mod 2^32; the result is
  // (seed × n) / 2^32 rounded down.
  std::uint32_t randomBelow(std::uint32_t n) {
    std::uint64_t next = (static_cast<std::uint64_t>(seed) * 134775813ULL + 1ULL) % 4294967296ULL;
    seed = static_cast<std::uint32_t>(next);
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) / 4294967296ULL);
  }

  void updateCells() {
    clearedGlyphs.clear();
    for (Cell* c = cells; c != nullptr; c = c->next) {
      // Firing or decay.
      if (c->potential >= c->threshold) {
        if (c->plasticityStep < 0) {
          c->plasticity = c->plasticity + c->plasticity * c->plasticityStep;
        } else {
          c->plasticity = c->plasticity + (1 - c->plasticity) * c->plasticityStep;
        }
        c->potential = 0.0;
        c->refractoryCount = c->refractoryPeriod;
        for (Connection* k = c->outputs; k != nullptr; k = k->next) {
          k->transit = as32(static_cast<std::int64_t>(k->delay) + 1);
        }
      } else {
        c->potential = c->potential * c->decay;
        if (c->refractoryCount > 0) {
          c->refractoryCount = c->refractoryCount - 1;
          if (c->refractoryCount == 0 && netViewSelected && c->col != -1) {
            clearedGlyphs.push_back(c);  // the glyph is cleared
          }
        }
      }

      // Plasticity drift.
      if (c->refractoryCount == 0) {
        if (c->plasticityRate < 1) {
          c->plasticity = c->plasticity * c->plasticityRate;
          if (c->plasticityStep > 0 && c->plasticity < c->plasticityBase) {
            c->plasticity = c->plasticityBase;
          }
        } else {
          c->plasticity = c->plasticity * (1 + (c->plasticityRate - 1) * (1 - c->plasticity));
          if (c->plasticity > c->plasticityBase) c->plasticity = c->plasticityBase;
        }
      }

      // Per-step weight change.
      for (Connection* k = c->outputs; k != nullptr; k = k->next) {
        Cell* t = k->target;
        if (t->plasticityStep >= 0) {
          k->weight = k->weight * k->weightFactor;
        } else {
          if (t->refractoryCount == t->refractoryPeriod || t->potential >= t->threshold) {
            std::int32_t age = as32(static_cast<std::int64_t>(timeStep) - k->lastArrival);
            if (k->lastArrival >= 0 && age <= k->window) {
              k->recent = true;
            } else {
              k->recent = false;
            }
          }
          double f;
          if (k->recent || k->window < 0) {
            f = t->plasticity;
          } else {
            f = t->plasticityBase;
          }
          k->weight = k->weight * (1 - f + k->weightFactor * f);
        }
      }
    }
  }

  // The records of this step, as the input file lists them.
  void stimulate(const std::vector<std::string>& names) {
    for (const std::string& word : names) {
      std::string name = word.substr(0, nameLength);
      if (name == "***") continue;
      for (Cell* c = cells; c != nullptr; c = c->next) {
        if (c->name == name) {
          c->potential = c->threshold + 10.0;
          break;
        }
      }
    }
  }

  void deliverSpikes() {
    for (Cell* c = cells; c != nullptr; c = c->next) {
      for (Connection* k = c->outputs; k != nullptr; k = k->next) {
        if (k->transit == 0) {
          // nothing under way
        } else if (k->transit == 1) {
          Cell* t = k->target;
          k->transit = 0;
          if (t->refractoryCount != 0) continue;
          k->lastArrival = timeStep;
          if (k->learnIncrement != -1.0) {
            k->weight = k->weight + k->learnIncrement * t->plasticity;
          } else if (k->weight > 0) {
            k->weight = k->weight + (k->maxWeight - k->weight) * t->plasticity;
          }
          if (resetsPlasticityOnArrival && t->plasticityStep > 0) {
            t->plasticity = t->plasticityBase;
          }
          if (k->weight > k->maxWeight) k->weight = k->maxWeight;
          t->potential = t->potential + k->weight;
          if (t->potential <= -t->threshold) t->potential = -t->threshold;
        } else {
          std::int64_t r = randomBelow(100);
          if (r <= optionP) k->transit = as32(static_cast<std::int64_t>(k->transit) - 1);
        }
      }
    }
  }
};

}  // namespace zellnetz::reference
