// Steps random nets on 1, 2, 3, 4 and 7 threads side by side and compares
// every field of every cell and connection, the step report, the random seed
// and the spikes under way after each step.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/edition.h"
#include "engine/engine_step.h"
#include "engine/simulation.h"
#include "reference/random_net.h"
#include "scratch_files.h"
#include "small_nets.h"

namespace zellnetz {
namespace {

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

class NoObserver : public StepObserver {
 public:
  void cellWalkDone(const Net&, const StepReport&) override {}
};

// The first difference between two simulations of the same net, in words.
std::string difference(const Simulation& one, const Simulation& other) {
  if (one.random.seed() != other.random.seed()) return "seed";
  if (one.report.fired != other.report.fired) return "fired cells";
  if (one.report.refractoryEnded != other.report.refractoryEnded) return "recovered cells";
  for (std::size_t i = 0; i < one.net.cellCount(); ++i) {
    const Cell& a = one.net.cell(i);
    const Cell& b = other.net.cell(i);
    if (!sameBits(a.potential, b.potential) || !sameBits(a.plasticity, b.plasticity) ||
        a.refractoryCount != b.refractoryCount) {
      return "cell " + std::to_string(i);
    }
  }
  const std::vector<Connection> as = one.net.connectionList();
  const std::vector<Connection> bs = other.net.connectionList();
  for (std::size_t k = 0; k < as.size(); ++k) {
    const Connection& a = as[k];
    const Connection& b = bs[k];
    if (!sameBits(a.weight, b.weight) || a.transit != b.transit || a.lastArrival != b.lastArrival ||
        a.recent != b.recent) {
      return "connection " + std::to_string(k);
    }
  }
  return other.net.spikes().brokenInvariant(other.net.layout());
}

// Steps the net that `maker` makes with `settings` at transport value
// `transport` on each of kThreads threads and compares every run with the
// one on one thread after every step.
void expectEveryThreadCountGivesOneThreadsResult(reference::RandomNetMaker& maker,
                                                 const reference::RandomNetSettings& settings,
                                                 std::int32_t transport, const std::string& label) {
  static constexpr std::array<unsigned, 5> kThreads = {1, 2, 3, 4, 7};
  testing::ScratchFiles files;
  const Net net = maker.makeNet(settings);
  const std::string inputPath =
      files.write("input.txt", maker.makeInputFile(maker.makeStimuli(net, settings)));
  const std::uint32_t seed = maker.seed();

  std::vector<std::unique_ptr<Simulation>> runs;
  for (const unsigned threads : kThreads) {
    auto sim = std::make_unique<Simulation>();
    sim->replaceNet(net);
    sim->chooseThreads({threads, 0});
    sim->random.setSeed(seed);
    ASSERT_FALSE(sim->input.openInput(inputPath, *settings.edition));
    runs.push_back(std::move(sim));
  }
  NoObserver observer;
  for (std::int32_t t = 0; t < settings.steps; ++t) {
    for (auto& sim : runs) {
      sim->timeStep = t;
      sim->stopFlag = false;
      ASSERT_FALSE(
          stepEngine(*sim, {transport, settings.edition->resetsPlasticityOnArrival}, observer));
    }
    for (std::size_t r = 1; r < runs.size(); ++r) {
      ASSERT_EQ(difference(*runs[0], *runs[r]), "")
          << label << ", p " << transport << ", " << kThreads[r] << " threads, step " << t;
    }
  }
}

TEST(Threads, EveryThreadCountGivesTheResultOfOneThread) {
  constexpr int kNets = 24;
  // p 100 and p 99 keep firings; p 50, p 0 and p 98 draw for every spike;
  // the seeds come from the maker, as option P's would from the clock.
  static constexpr std::array<std::int32_t, 5> kTransport = {100, 99, 50, 98, 0};
  for (int index = 0; index < kNets; ++index) {
    reference::RandomNetMaker maker(0x7ead0000u + static_cast<std::uint32_t>(index));
    reference::RandomNetSettings settings;
    settings.edition = index % 2 == 0 ? &Edition::full() : &Edition::basic();
    settings.plastic = index % 3 != 2;
    settings.steps = 150;
    settings.mostCells = 120;
    settings.mostConnections = 10;
    const std::int32_t transport =
        kTransport[static_cast<std::size_t>(index / 2) % kTransport.size()];
    expectEveryThreadCountGivesOneThreadsResult(maker, settings, transport,
                                                "net " + std::to_string(index));
  }
}

// Dense nets that keep their spikes as firings (no delay forbids it), with
// inhibitory weights and many firings a step: in most steps only firings
// have spikes due, their runs are handed to the parts by target, and several
// runs meet one cell near the floor at -threshold, where the order of the
// arrivals matters.
TEST(Threads, DenseNetsWithManyFiringsGiveTheResultOfOneThread) {
  constexpr int kNets = 8;
  for (int index = 0; index < kNets; ++index) {
    reference::RandomNetMaker maker(0xde750000u + static_cast<std::uint32_t>(index));
    reference::RandomNetSettings settings;
    settings.edition = index % 2 == 0 ? &Edition::full() : &Edition::basic();
    settings.plastic = index % 4 < 2;
    settings.steps = 60;
    settings.mostCells = 80;
    settings.mostConnections = 40;
    settings.oddDelays = false;
    expectEveryThreadCountGivesOneThreadsResult(maker, settings, index % 3 == 2 ? 99 : 100,
                                                "dense net " + std::to_string(index));
  }
}

// Two cells fire in every step, each in its own run of firings, and send an
// inhibitory and an excitatory spike to a cell of the second part: with the
// floor at -threshold after each arrival, one thread leaves that cell at
// -0.5 (the inhibitory spike, of the earlier connection, first), and two
// threads must do the same.
TEST(Threads, SpikesOfTwoRunsMeetACellInTheOrderOfOneThread) {
  Cell alwaysFiring = testing::quietCell("A");
  alwaysFiring.threshold = 0.0;
  const Net net =
      testing::netOf({alwaysFiring, alwaysFiring, testing::quietCell("C")},
                     {{testing::connectionTo(2, -2.0, 0)}, {testing::connectionTo(2, 0.5, 0)}, {}});
  Simulation one;
  one.replaceNet(net);
  Simulation two;
  two.replaceNet(net);
  two.chooseThreads({2, 0});
  ASSERT_EQ(two.split.parts(), 2u);
  ASSERT_EQ(two.split.cells(1).first, 2u);
  NoObserver observer;
  for (std::int32_t t = 0; t < 6; ++t) {
    for (Simulation* sim : {&one, &two}) {
      sim->timeStep = t;
      ASSERT_FALSE(stepEngine(*sim, {100, true}, observer));
    }
    EXPECT_EQ(one.net.cell(2).potential, -0.5) << "step " << t;
    EXPECT_TRUE(sameBits(two.net.cell(2).potential, one.net.cell(2).potential))
        << "step " << t << ": " << two.net.cell(2).potential << " on two threads";
  }
}

// The pool runs every part once per round, on as many rounds as asked.
TEST(Threads, ThePoolRunsEachPartOnceARound) {
  for (const unsigned count : {1u, 2u, 5u}) {
    EngineThreads threads(count);
    ASSERT_EQ(threads.count(), count);
    std::vector<int> runsOfPart(count, 0);
    auto work = [&](unsigned part) { ++runsOfPart[part]; };
    for (int round = 0; round < 100; ++round) threads.run(work);
    EXPECT_EQ(runsOfPart, std::vector<int>(count, 100)) << count << " threads";
  }
}

}  // namespace
}  // namespace zellnetz
