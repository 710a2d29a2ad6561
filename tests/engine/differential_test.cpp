// Runs random nets through the engine and through the reference model step
// by step and compares every field of every cell and connection, and the
// random seed, bit for bit after each step.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "engine/cell_update.h"
#include "engine/input_reader.h"
#include "engine/random.h"
#include "engine/spike_transport.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "net/edition.h"
#include "net/options.h"
#include "reference/random_net.h"
#include "reference/reference_engine.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

// The engine under test. A rewritten engine is checked by pointing these
// calls at it; the rest of this file stays as it is.
class EngineUnderTest {
 public:
  explicit EngineUnderTest(const Net& net) : schedule_(net) {}

  void updateCells(Net& net, std::int32_t timeStep) {
    zellnetz::updateCells(net, schedule_, timeStep, report_, scratch_);
  }
  static FileStatus readInputRecords(InputReader& input, Net& net, std::int32_t timeStep,
                                     bool& stopFlag) {
    return input.readInputRecords(net, timeStep, stopFlag);
  }
  void deliverSpikes(Net& net, const TransportStep& step, Random& random) {
    zellnetz::deliverSpikes(net, step, random, scratch_.dueSpikes);
  }
  // Placed cells whose refractory time ended in the last walk: the net view
  // wipes their glyphs.
  std::vector<std::int32_t> clearedGlyphs(const Net& net) const {
    std::vector<std::int32_t> cleared;
    for (const std::uint32_t index : report_.refractoryEnded) {
      if (net.cell(index).col != -1) cleared.push_back(static_cast<std::int32_t>(index));
    }
    return cleared;
  }

 private:
  StepSchedule schedule_;
  StepReport report_;
  StepScratch scratch_;
};

// Collects the first difference between the engine's net and the model.
class Comparison {
 public:
  void real(const char* field, double engine, double model) {
    if (std::bit_cast<std::uint64_t>(engine) != std::bit_cast<std::uint64_t>(model)) {
      note(field, engine, model);
    }
  }
  template <class T>
  void same(const char* field, const T& engine, const T& model) {
    if (!(engine == model)) note(field, engine, model);
  }
  void at(std::string where) { where_ = std::move(where); }
  bool differs() const { return !first_.empty(); }
  const std::string& first() const { return first_; }

 private:
  template <class T>
  void note(const char* field, const T& engine, const T& model) {
    if (differs()) return;
    std::ostringstream text;
    text.precision(17);
    text << where_ << ' ' << field << ": engine " << engine << ", reference " << model;
    first_ = text.str();
  }

  std::string where_;
  std::string first_;
};

void compareCell(Comparison& c, const Cell& e, const reference::Cell& m) {
  c.same("name", e.name, m.name);
  c.same("row", e.row, m.row);
  c.same("col", e.col, m.col);
  c.real("threshold", e.threshold, m.threshold);
  c.same("refractoryPeriod", e.refractoryPeriod, m.refractoryPeriod);
  c.real("decay", e.decay, m.decay);
  c.same("refractoryCount", e.refractoryCount, m.refractoryCount);
  c.real("potential", e.potential, m.potential);
  c.real("plasticity", e.plasticity, m.plasticity);
  c.real("plasticityBase", e.plasticityBase, m.plasticityBase);
  c.real("plasticityRate", e.plasticityRate, m.plasticityRate);
  c.real("plasticityStep", e.plasticityStep, m.plasticityStep);
}

// Position of `cell` in the model's list, which matches the engine's index.
std::int32_t listPosition(const reference::World& world, const reference::Cell* cell) {
  std::int32_t position = 0;
  for (const reference::Cell* c = world.cells; c != cell; c = c->next) ++position;
  return position;
}

void compareConnection(Comparison& c, const reference::World& world, const Connection& e,
                       const reference::Connection& m) {
  c.same("target", e.target, listPosition(world, m.target));
  c.real("weight", e.weight, m.weight);
  c.same("delay", e.delay, m.delay);
  c.same("transit", e.transit, m.transit);
  c.real("initialWeight", e.initialWeight, m.initialWeight);
  c.real("weightFactor", e.weightFactor, m.weightFactor);
  c.real("maxWeight", e.maxWeight, m.maxWeight);
  c.real("learnIncrement", e.learnIncrement, m.learnIncrement);
  c.same("lastArrival", e.lastArrival, m.lastArrival);
  c.same("window", e.window, m.window);
  c.same("recent", e.recent, m.recent);
}

std::string compareClearedGlyphs(const std::vector<std::int32_t>& engine,
                                 const reference::World& world) {
  std::vector<std::int32_t> model;
  for (const reference::Cell* cell : world.clearedGlyphs) {
    model.push_back(listPosition(world, cell));
  }
  return engine == model ? "" : "the cleared glyphs differ";
}

std::string compareNets(const Net& net, const reference::World& world, std::uint32_t seed) {
  Comparison c;
  const reference::Cell* m = world.cells;
  for (std::size_t i = 0; i < net.cellCount(); ++i, m = m->next) {
    if (m == nullptr) return "the reference has fewer cells";
    c.at("cell " + std::to_string(i));
    compareCell(c, net.cells()[i], *m);
    const reference::Connection* mk = m->outputs;
    for (const Connection& e : net.outputList(i)) {
      if (mk == nullptr) return "the reference has fewer connections";
      compareConnection(c, world, e, *mk);
      mk = mk->next;
    }
    if (mk != nullptr) return "the reference has more connections";
  }
  if (m != nullptr) return "the reference has more cells";
  c.at("random");
  c.same("seed", seed, world.seed);
  return c.first();
}

struct Scenario {
  const Edition* edition;
  std::int32_t transport;
  bool plastic;
  bool netView;
  std::int32_t firstStep;
};

Scenario scenarioFor(int index, std::uint32_t seed) {
  static constexpr std::array<std::int32_t, 6> kTransport = {100, 99, 98, 50, 0, -1};
  Scenario s;
  s.edition = index % 2 == 0 ? &Edition::full() : &Edition::basic();
  s.transport = kTransport[static_cast<std::size_t>(index / 2) % kTransport.size()];
  s.plastic = (index / 12) % 4 != 3;
  s.netView = (index / 3) % 2 == 0;
  // Some runs cross the wrap of the 32-bit step counter.
  s.firstStep = index % 10 == 9 ? std::numeric_limits<std::int32_t>::max() - 150
                                : static_cast<std::int32_t>(seed % 3);
  return s;
}

TEST(Differential, EngineMatchesTheReferenceOnRandomNets) {
  constexpr int kNets = 200;
  constexpr std::int32_t kSteps = 300;
  testing::TempDir dir;

  for (int index = 0; index < kNets; ++index) {
    reference::RandomNetMaker maker(0x5eed0000u + static_cast<std::uint32_t>(index));
    const Scenario scenario = scenarioFor(index, maker.seed());
    reference::RandomNetSettings settings{scenario.edition, scenario.plastic, scenario.firstStep,
                                          kSteps};
    Net net = maker.makeNet(settings);
    const std::vector<reference::Stimulus> stimuli = maker.makeStimuli(net, settings);
    const auto stimuliByStep = reference::byStep(stimuli);
    const std::string inputPath = (dir / ("input" + std::to_string(index) + ".txt")).string();
    testing::writeFile(inputPath, maker.makeInputFile(stimuli));

    Random random(maker.seed());

    reference::World world(net);
    world.seed = random.seed();
    world.optionP = scenario.transport;
    world.netViewSelected = scenario.netView;
    world.resetsPlasticityOnArrival = scenario.edition->resetsPlasticityOnArrival;
    world.nameLength = static_cast<std::size_t>(scenario.edition->nameLength);

    EngineUnderTest engine(net);
    InputReader input;
    ASSERT_FALSE(input.openInput(inputPath, *scenario.edition)) << "net " << index;
    const std::string context = "net " + std::to_string(index) + " (" +
                                std::string(scenario.edition->name) + ", p " +
                                std::to_string(scenario.transport) + ")";

    for (std::int32_t step = 0; step < kSteps; ++step) {
      const std::int32_t t = reference::as32(static_cast<std::int64_t>(scenario.firstStep) + step);
      engine.updateCells(net, t);
      const std::vector<std::int32_t> cleared =
          scenario.netView ? engine.clearedGlyphs(net) : std::vector<std::int32_t>{};
      bool stopFlag = false;
      ASSERT_FALSE(EngineUnderTest::readInputRecords(input, net, t, stopFlag)) << context;
      engine.deliverSpikes(
          net, {t, scenario.transport, scenario.edition->resetsPlasticityOnArrival}, random);

      world.timeStep = t;
      world.updateCells();
      auto records = stimuliByStep.find(t);
      if (records != stimuliByStep.end()) world.stimulate(records->second);
      world.deliverSpikes();

      const std::string difference = compareNets(net, world, random.seed());
      ASSERT_EQ(difference, "") << context << ", step " << t;
      ASSERT_EQ(compareClearedGlyphs(cleared, world), "") << context << ", step " << t;
    }
  }
}

}  // namespace
}  // namespace zellnetz
