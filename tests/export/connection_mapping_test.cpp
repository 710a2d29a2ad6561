// The edge of a connection and the approximations counted for it.
#include "export/connection_mapping.h"

#include <gtest/gtest.h>

#include <set>

namespace zellnetz {
namespace {

// A cell whose plasticity never moves (the loading defaults of the full
// edition) and a refractory period of 4.
ExportCell staticCell() {
  ExportCell cell;
  cell.threshold = 1.0;
  cell.refractoryPeriod = 4;
  cell.decay = 0.5;
  // With plasticity and base both 0 and a step of 0 nothing moves the plasticity away from 0. The
  // cases below switch learning on by changing these fields.
  cell.plasticity = 0.0;
  cell.plasticityBase = 0.0;
  cell.plasticityRate = 1.0;
  cell.plasticityStep = 0.0;
  return cell;
}

// The starting point of every case, chosen so that it counts no approximation by itself. What a
// case counts therefore comes from its own change.
ExportConnection staticConnection() {
  ExportConnection c;
  c.target = 0;
  c.weight = 0.75;
  c.delay = 2;
  c.weightFactor = 1.0;
  // Equal to the weight, so there is neither room to grow nor anything to cut.
  c.maxWeight = 0.75;
  c.learnIncrement = -1.0;
  return c;
}

struct ConnectionCase {
  const char* what;
  // A plain function pointer, so the lambdas can capture nothing and do their work through the
  // references alone.
  void (*change)(ExportConnection&, ExportCell& source, ExportCell& target, int& transport);
  // The kinds expected exactly once; all others must stay at 0.
  std::set<Approximation> counted;
};

TEST(MapConnection, ApproximationsOfEachKind) {
  using A = Approximation;
  const ConnectionCase cases[] = {
      {"static", [](ExportConnection&, ExportCell&, ExportCell&, int&) {}, {}},
      {"learning increment with a moving plasticity",
       [](ExportConnection& c, ExportCell&, ExportCell& t, int&) {
         c.learnIncrement = 0.1;
         t.plasticityStep = 0.2;
       },
       {A::Learning}},
      {"learning increment while the plasticity stays 0",
       [](ExportConnection& c, ExportCell&, ExportCell&, int&) { c.learnIncrement = 0.1; },
       {}},
      {"towards a larger maximum with a fixed plasticity",
       [](ExportConnection& c, ExportCell&, ExportCell& t, int&) {
         // The increment is still -1.0 here. The gap from 0.75 up to 2.0 together with a
         // plasticity of 0.5 is enough to count as learning, though the plasticity itself stays
         // fixed.
         c.maxWeight = 2.0;
         t.plasticity = t.plasticityBase = 0.5;
       },
       {A::Learning}},
      {"inhibitory weight never learns towards the maximum",
       [](ExportConnection& c, ExportCell&, ExportCell& t, int&) {
         c.weight = -0.5;
         c.maxWeight = 2.0;
         t.plasticity = t.plasticityBase = 0.5;
       },
       {}},
      {"weight above its maximum is cut at the first arrival",
       [](ExportConnection& c, ExportCell&, ExportCell&, int&) { c.maxWeight = 0.5; },
       {A::Learning}},
      {"pairing rule of the target",
       [](ExportConnection&, ExportCell&, ExportCell& t, int&) {
         // Weight and maximum are still equal, so this case rests on the negative step of the
         // target's plasticity.
         t.plasticity = t.plasticityBase = 0.5;
         t.plasticityStep = -0.1;
       },
       {A::Learning}},
      {"weight factor",
       [](ExportConnection& c, ExportCell&, ExportCell&, int&) { c.weightFactor = 0.99; },
       {A::WeightFactor}},
      {"weight factor on a weight of 0",
       [](ExportConnection& c, ExportCell&, ExportCell&, int&) {
         // The factor has no effect because 0 × 0.99 is 0 again. The maximum goes to 0 as well, to
         // keep it equal to the weight.
         c.weightFactor = 0.99;
         c.weight = c.maxWeight = 0.0;
       },
       {}},
      {"transport 50",
       [](ExportConnection&, ExportCell&, ExportCell&, int& p) { p = 50; },
       {A::RandomTransport}},
      {"transport 99 is certain",
       [](ExportConnection&, ExportCell&, ExportCell&, int& p) { p = 99; },
       {}},
      {"transport 50 with delay 0 draws nothing",
       [](ExportConnection& c, ExportCell&, ExportCell&, int& p) {
         p = 50;
         c.delay = 0;
       },
       {}},
      {"delay as long as the sender's shortest interval",
       [](ExportConnection& c, ExportCell&, ExportCell&, int&) { c.delay = 5; },
       {A::ReplacedSpike}},
      {"delay one shorter",
       [](ExportConnection& c, ExportCell&, ExportCell&, int&) { c.delay = 4; },
       {}},
      {"sender that fires in every step",
       [](ExportConnection& c, ExportCell& s, ExportCell&, int&) {
         // The refractory period of 4 would allow a spike every 5 steps at most. A threshold of 0
         // brings the interval down to 1, so even a delay of 1 is no longer shorter than it.
         c.delay = 1;
         s.threshold = 0.0;
       },
       {A::ReplacedSpike}},
  };
  for (const ConnectionCase& k : cases) {
    ExportConnection c = staticConnection();
    ExportCell source = staticCell();
    ExportCell target = staticCell();
    int transport = 100;
    // The change comes before the mapping, and the checks below read the changed connection, so
    // they hold for every case alike.
    k.change(c, source, target, transport);
    ApproximationCounts counts;
    const auto edge = mapConnection(c, ConnectionEnds{source, &target}, transport, counts);
    ASSERT_TRUE(edge) << k.what;
    // The weight goes out as it stands, even where it lies above its maximum or would go on
    // learning.
    EXPECT_EQ(edge->weight, c.weight) << k.what;
    // An edge takes one time unit more than the delay of the connection: a delay of 0 arrives
    // after 1.0, a delay of 2 after 3.0.
    EXPECT_EQ(edge->delay, c.delay + 1.0) << k.what;
    for (std::size_t i = 0; i < kApproximationKinds; ++i) {
      const auto kind = static_cast<Approximation>(i);
      EXPECT_EQ(counts.count(kind), k.counted.count(kind)) << k.what << " kind " << i;
    }
  }
}

TEST(MapConnection, ConnectionsThatNeverDeliverAreLeftOut) {
  const ExportCell cell = staticCell();
  ExportConnection c = staticConnection();
  // One set of counts runs through all three calls, so the numbers below add up: one missing
  // target, then two silent connections.
  ApproximationCounts counts;
  EXPECT_FALSE(mapConnection(c, ConnectionEnds{cell, nullptr}, 100, counts));
  EXPECT_EQ(counts.count(Approximation::MissingTarget), 1);
  // The smallest step below 0. With the one added to each delay it would become an edge of delay
  // 0, so it has to be caught before that.
  c.delay = -1;
  EXPECT_FALSE(mapConnection(c, ConnectionEnds{cell, &cell}, 100, counts));
  c.delay = -7;
  EXPECT_FALSE(mapConnection(c, ConnectionEnds{cell, &cell}, 100, counts));
  EXPECT_EQ(counts.silentConnections(), 2);
  // Leaving out a connection that never delivers changes nothing.
  EXPECT_EQ(counts.count(Approximation::MissingTarget), 1);
  EXPECT_TRUE(counts.any());
}

}  // namespace
}  // namespace zellnetz
