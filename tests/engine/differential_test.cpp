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

#include "base/edition.h"
#include "base/options.h"
#include "engine/engine_step.h"
#include "engine/simulation.h"
#include "reference/random_net.h"
#include "reference/reference_engine.h"
#include "scratch_files.h"

namespace zellnetz {
namespace {

// The engine's cleared glyphs of each step: placed cells whose refractory
// time ended in the walk, which the net view wipes.
class ClearedGlyphs : public StepObserver {
 public:
  // Refills the list at each call, so it holds one step's cells and has to be read before the next
  // step runs. The index is cast to int32 because compareClearedGlyphs compares this vector
  // directly with one of list positions.
  void cellWalkDone(const Net& net, const StepReport& report) override {
    cleared.clear();
    for (const std::uint32_t index : report.refractoryEnded) {
      if (net.cell(index).col != -1) cleared.push_back(static_cast<std::int32_t>(index));
    }
  }
  std::vector<std::int32_t> cleared;
};

// Collects the first difference between the engine's net and the model.
class Comparison {
 public:
  // Compares bit patterns rather than values: 0.0 and -0.0 count as different, while two NaNs with
  // the same bits count as equal. With == both cases would come out the other way round.
  void real(const char* field, double engine, double model) {
    if (std::bit_cast<std::uint64_t>(engine) != std::bit_cast<std::uint64_t>(model)) {
      note(field, engine, model);
    }
  }
  // Both arguments must have the same static type, or T cannot be deduced; use real() for doubles,
  // since == here would let 0.0 pass for -0.0.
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
    // Only the first difference is kept, with the place that at() had set by then; later ones are
    // often just its consequences.
    if (differs()) return;
    std::ostringstream text;
    // 17 significant digits are enough to tell any two different finite doubles apart in the
    // message.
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
  // The cell must be in this world's list, otherwise the walk runs past the end and dereferences
  // null. The cost grows with the position, which is bearable only because the nets are small.
  for (const reference::Cell* c = world.cells; c != cell; c = c->next) ++position;
  return position;
}

void compareConnection(Comparison& c, const reference::World& world, const Connection& e,
                       const reference::Connection& m) {
  // The engine names a target by index and the model by pointer, so the pointer is turned into a
  // position first.
  c.same("target", e.target, listPosition(world, m.target));
  c.real("weight", e.weight, m.weight);
  c.same("delay", e.delay, m.delay);
  c.same("transit", e.transit, m.transit);
  c.real("initialWeight", e.initialWeight, m.initialWeight);
  c.real("weightFactor", e.rule.weightFactor, m.weightFactor);
  c.real("maxWeight", e.rule.maxWeight, m.maxWeight);
  c.real("learnIncrement", e.rule.learnIncrement, m.learnIncrement);
  c.same("lastArrival", e.lastArrival, m.lastArrival);
  c.same("window", e.rule.window, m.window);
  c.same("recent", e.recent, m.recent);
}

std::string compareClearedGlyphs(const std::vector<std::int32_t>& engine,
                                 const reference::World& world) {
  std::vector<std::int32_t> model;
  for (const reference::Cell* cell : world.clearedGlyphs) {
    model.push_back(listPosition(world, cell));
  }
  // The order counts as well as the content: both sides must list the cleared cells in the same
  // sequence.
  return engine == model ? "" : "the cleared glyphs differ";
}

// Walks the engine's arrays and the model's linked lists in parallel and returns "" when they
// agree. A mismatch in the number of cells or connections returns at once and takes precedence
// over a field difference already noted. The net is taken as const because mutable access to its
// connections would make the engine build its lists again, and the run would no longer test the
// state carried from step to step.
std::string compareNets(const Net& net, const reference::World& world, std::uint32_t seed) {
  Comparison c;
  const reference::Cell* m = world.cells;
  for (std::size_t i = 0; i < net.cellCount(); ++i, m = m->next) {
    // This has to come before m is used: the loop header has already advanced m, which is null
    // once the model's list is exhausted.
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
  // Checked last, so a seed mismatch is reported only when all the fields agree. It reveals a draw
  // too many or too few that has not yet changed the net.
  c.same("seed", seed, world.seed);
  return c.first();
}

struct Scenario {
  const Edition* edition;
  std::int32_t transport;
  // From the middle of the run on, below p 99: firings kept so far turn
  // back into spikes per connection.
  std::int32_t laterTransport;
  unsigned threads;
  bool plastic;
  bool netView;
  std::int32_t firstStep;
};

// Derives the settings from the index alone, apart from a small start step taken from the seed.
// Each block of 12 indexes pairs both editions with all six transport values; the block number
// then picks threads and plasticity. Index 40, for example, is in block 3: full edition, transport
// 98, 4 threads, not plastic.
Scenario scenarioFor(int index, std::uint32_t seed) {
  static constexpr std::array<std::int32_t, 6> kTransport = {100, 99, 98, 50, 0, -1};
  Scenario s;
  s.edition = index % 2 == 0 ? &Edition::full() : &Edition::basic();
  s.transport = kTransport[static_cast<std::size_t>(index / 2) % kTransport.size()];
  // Index 2, for example, starts at 99 and goes on at 50, so firings kept in the first half have
  // to be converted in mid-run.
  s.laterTransport = index % 7 == 2 ? 50 : s.transport;
  static constexpr std::array<unsigned, 5> kThreads = {1, 2, 3, 4, 7};
  s.threads = kThreads[static_cast<std::size_t>(index / 12) % kThreads.size()];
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
  testing::ScratchFiles files;

  for (int index = 0; index < kNets; ++index) {
    reference::RandomNetMaker maker(0x5eed0000u + static_cast<std::uint32_t>(index));
    const Scenario scenario = scenarioFor(index, maker.seed());
    reference::RandomNetSettings settings{scenario.edition, scenario.plastic, scenario.firstStep,
                                          kSteps};
    Net net = maker.makeNet(settings);
    const std::vector<reference::Stimulus> stimuli = maker.makeStimuli(net, settings);
    const auto stimuliByStep = reference::byStep(stimuli);
    const std::string inputPath =
        files.write("input" + std::to_string(index) + ".txt", maker.makeInputFile(stimuli));

    // Read once and given to both sides, since the seeds can only agree after each step if they
    // start equal.
    const std::uint32_t seed = maker.seed();
    // The model is built from the net before the net is moved into the simulation below.
    reference::World world(net);
    world.seed = seed;
    world.optionP = scenario.transport;
    world.netViewSelected = scenario.netView;
    world.resetsPlasticityOnArrival = scenario.edition->resetsPlasticityOnArrival;
    world.nameLength = static_cast<std::size_t>(scenario.edition->nameLength);

    // The engine as the program steps it, split among the scenario's
    // threads even though the nets are small.
    Simulation sim;
    sim.replaceNet(std::move(net));
    sim.chooseThreads({scenario.threads, 0});
    sim.random.setSeed(seed);
    ASSERT_FALSE(sim.input.openInput(inputPath, *scenario.edition)) << "net " << index;
    ClearedGlyphs observer;
    const std::string context =
        "net " + std::to_string(index) + " (" + std::string(scenario.edition->name) + ", p " +
        std::to_string(scenario.transport) + ", " + std::to_string(scenario.threads) + " threads)";

    for (std::int32_t step = 0; step < kSteps; ++step) {
      // Added in 64 bits because a run starting at max - 150 leaves the int32 range at step 151,
      // where a signed 32-bit sum would be undefined.
      const std::int32_t t = reference::as32(static_cast<std::int64_t>(scenario.firstStep) + step);
      const std::int32_t transport =
          step < kSteps / 2 ? scenario.transport : scenario.laterTransport;
      sim.timeStep = t;
      // The input raises this flag at stop markers and after its end, but the test runs all its
      // steps regardless.
      sim.stopFlag = false;
      ASSERT_FALSE(
          stepEngine(sim, {transport, scenario.edition->resetsPlasticityOnArrival}, observer))
          << context;
      // Without the net view the model must have cleared nothing, whatever the observer collected.
      const std::vector<std::int32_t> cleared =
          scenario.netView ? observer.cleared : std::vector<std::int32_t>{};

      world.optionP = transport;
      world.timeStep = t;
      world.updateCells();
      auto records = stimuliByStep.find(t);
      // The model gets the records directly, between cell update and delivery, while the engine
      // reads the same stimuli from the input file.
      if (records != stimuliByStep.end()) world.stimulate(records->second);
      world.deliverSpikes();

      const std::string difference = compareNets(sim.net, world, sim.random.seed());
      // A failed assertion leaves the whole test, so the first differing step of the first
      // differing net is the one reported.
      ASSERT_EQ(difference, "") << context << ", step " << t;
      ASSERT_EQ(sim.net.spikes().brokenInvariant(sim.net.layout()), "")
          << context << ", step " << t;
      ASSERT_EQ(compareClearedGlyphs(cleared, world), "") << context << ", step " << t;
    }
  }
}

}  // namespace
}  // namespace zellnetz
