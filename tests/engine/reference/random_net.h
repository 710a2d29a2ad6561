// Random nets and input files for the engine's differential test.
#pragma once

// Random nets and random input files for comparing the engine with the
// reference model. The nets cover what loading can produce (unset values,
// inhibitory weights, delays -1 … 6, self-connections, duplicate names) and
// state that only a run produces (spikes under way, refractory cells,
// earlier arrivals), so every step starts from a wide range of states.

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/edition.h"
#include "net/net.h"
#include "net/records.h"

namespace zellnetz::reference {

struct RandomNetSettings {
  const Edition* edition = &Edition::full();
  bool plastic = true;
  std::int32_t firstStep = 0;
  std::int32_t steps = 300;
  int mostCells = 12;
  int mostConnections = 4;  // per cell
  // Now and then a delay of -3 or the largest an int32 holds, which keeps
  // the net's spikes per connection at every transport value.
  bool oddDelays = true;
};

// One record of the input file.
struct Stimulus {
  std::int32_t step;
  std::string name;
};

class RandomNetMaker {
 public:
  explicit RandomNetMaker(std::uint32_t seed) : rng_(seed) {}

  Net makeNet(const RandomNetSettings& settings) {
    const int cellCount = intIn(1, settings.mostCells);
    std::vector<Cell> cells(static_cast<std::size_t>(cellCount));
    for (int i = 0; i < cellCount; ++i) {
      cells[static_cast<std::size_t>(i)] = makeCell(i, cells, settings);
    }
    std::vector<std::vector<Connection>> outputs(cells.size());
    for (auto& list : outputs) {
      const int connectionCount = intIn(0, settings.mostConnections);
      for (int j = 0; j < connectionCount; ++j) {
        list.push_back(makeConnection(cellCount, settings));
      }
    }
    return Net(std::move(cells), outputs);
  }

  // Records in ascending order of step, for steps before the step counter
  // wraps; names of the net, names cut to the edition's length, unknown names
  // and stop markers.
  std::vector<Stimulus> makeStimuli(const Net& net, const RandomNetSettings& settings) {
    std::vector<Stimulus> stimuli;
    for (std::int64_t step = settings.firstStep;
         step < static_cast<std::int64_t>(settings.firstStep) + settings.steps &&
         step <= std::numeric_limits<std::int32_t>::max();
         ++step) {
      if (!chance(0.3)) continue;
      const int count = intIn(1, 3);
      for (int i = 0; i < count; ++i) {
        stimuli.push_back({static_cast<std::int32_t>(step), recordName(net, settings)});
      }
    }
    return stimuli;
  }

  // The records as an input file: several records on a line or one a line,
  // with empty lines and lines beginning with a blank in between, CR LF line
  // ends and sometimes none after the last line.
  std::string makeInputFile(const std::vector<Stimulus>& stimuli) {
    std::string text;
    bool lineOpen = false;
    for (const Stimulus& stimulus : stimuli) {
      if (lineOpen && chance(0.5)) {
        text += ' ';
      } else {
        if (lineOpen) text += "\r\n";
        if (chance(0.15)) text += chance(0.5) ? "\r\n" : " kein Eintrag 3\r\n";
        lineOpen = true;
      }
      text += stimulus.name + ' ' + std::to_string(stimulus.step);
    }
    if (lineOpen && chance(0.7)) text += "\r\n";
    return text;
  }

  std::uint32_t seed() { return static_cast<std::uint32_t>(rng_()); }

 private:
  Cell makeCell(int index, const std::vector<Cell>& earlier, const RandomNetSettings& s) {
    Cell cell;
    cell.name = cellName(index, earlier, *s.edition);
    cell.row = chance(0.2) ? -1 : intIn(0, 10);
    cell.col = chance(0.2) ? -1 : intIn(0, 10);
    cell.threshold = pickReal({-1.0, 0.0, realIn(0.2, 4.0), realIn(0.2, 4.0), realIn(-2.0, 0.0)});
    cell.refractoryPeriod = intIn(-1, 3);
    cell.decay = pickReal({-1.0, 0.0, 1.0, realIn(0.0, 1.0), realIn(0.0, 1.0)});
    cell.refractoryCount = chance(0.7) ? 0 : intIn(-1, 3);
    cell.potential = chance(0.5) ? 0.0 : realIn(-2.0, 5.0);
    intIn(0, 28);  // once a drawn level; still drawn so a seed gives the same net
    if (s.plastic) {
      cell.plasticity = pickReal({-1.0, realIn(0.0, 1.0), realIn(0.0, 1.0)});
      cell.plasticityBase = pickReal({-1.0, realIn(0.0, 1.0), realIn(0.0, 1.0)});
      cell.plasticityRate = pickReal({-1.0, 1.0, realIn(0.5, 1.0), realIn(1.0, 1.5)});
      cell.plasticityStep = pickReal({-1.0, 0.0, realIn(-0.6, 0.0), realIn(0.0, 0.6)});
    } else {
      cell.plasticity = s.edition->defaultPlasticity;
      cell.plasticityBase = s.edition->defaultPlasticity;
      cell.plasticityRate = 1.0;
      cell.plasticityStep = 0.0;
    }
    return cell;
  }

  // Mostly short names; some fill the edition's length, so that records
  // with longer names reach them only when cut; some repeat an earlier name.
  std::string cellName(int index, const std::vector<Cell>& earlier, const Edition& edition) {
    if (index > 0 && chance(0.1)) {
      return earlier[static_cast<std::size_t>(intIn(0, index - 1))].name;
    }
    if (chance(0.3)) {
      std::string name = "L" + std::to_string(index) + "xxxxxxxx";
      return name.substr(0, static_cast<std::size_t>(edition.nameLength));
    }
    return "c" + std::to_string(index);
  }

  std::string recordName(const Net& net, const RandomNetSettings& s) {
    if (chance(0.05)) return "***";
    if (chance(0.1)) return "zz";
    const Cell& cell =
        net.cells()[static_cast<std::size_t>(intIn(0, static_cast<int>(net.cellCount()) - 1))];
    if (static_cast<int>(cell.name.size()) == s.edition->nameLength) return cell.name + "yz";
    return cell.name;
  }

  Connection makeConnection(int cellCount, const RandomNetSettings& s) {
    Connection k;
    k.target = intIn(0, cellCount - 1);
    k.weight = pickReal({-1.0, 0.0, realIn(-3.0, 0.0), realIn(0.0, 4.0), realIn(0.0, 4.0)});
    const bool oddDelay = chance(0.03) && s.oddDelays;
    k.delay = oddDelay ? pickInt({-3, std::numeric_limits<std::int32_t>::max()}) : intIn(-1, 6);
    k.transit = chance(0.7) ? 0 : intIn(-2, 7);
    k.initialWeight = k.weight;
    intIn(0, 12);  // once a drawn level; still drawn so a seed gives the same net
    if (s.plastic) {
      k.rule.weightFactor = pickReal({-1.0, 1.0, realIn(0.9, 1.1)});
      k.rule.maxWeight = pickReal({k.initialWeight, -1.0, realIn(-1.0, 5.0)});
      k.rule.learnIncrement = pickReal({-1.0, -1.0, realIn(-0.5, 1.0)});
      k.rule.window = intIn(-1, 5);
      k.lastArrival = chance(0.5) ? -1 : intIn(0, 5);
      k.recent = chance(0.5);
    } else {
      k.rule.weightFactor = 1.0;
      k.rule.maxWeight = k.initialWeight;
    }
    return k;
  }

  int intIn(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  double realIn(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng_);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  double pickReal(std::initializer_list<double> values) {
    return values.begin()[intIn(0, static_cast<int>(values.size()) - 1)];
  }
  std::int32_t pickInt(std::initializer_list<std::int32_t> values) {
    return values.begin()[intIn(0, static_cast<int>(values.size()) - 1)];
  }

  std::mt19937 rng_;
};

// The records of each step, for the reference model.
inline std::map<std::int32_t, std::vector<std::string>> byStep(
    const std::vector<Stimulus>& stimuli) {
  std::map<std::int32_t, std::vector<std::string>> steps;
  for (const Stimulus& s : stimuli) steps[s.step].push_back(s.name);
  return steps;
}

}  // namespace zellnetz::reference
