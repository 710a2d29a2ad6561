// Spike transport and learning on arrival.
#include "engine/spike_transport.h"

#include <algorithm>
#include <cassert>

#include "base/wrapping.h"
#include "engine/step_split.h"
#include "engine/transport_value.h"

namespace zellnetz {

namespace {

// An arrival reads and writes the connection's weight and arrival record and
// its target cell, and reads the connection's learning rule.
class Arrivals {
 public:
  Arrivals(Net& net, const TransportStep& step)
      : weights_(net.weights()),
        records_(net.arrivalRecords()),
        rules_(net.learningRules()),
        cells_(net.cells()),
        timeStep_(step.timeStep),
        resetsPlasticity_(step.resetsPlasticityOnArrival) {}

  // Asks for the cache lines of a coming arrival ahead of time.
  void prepare(const SpikeUnderWay& spike) const {
    __builtin_prefetch(&cells_[spike.target], 1);
    __builtin_prefetch(&weights_[spike.connection], 1);
    __builtin_prefetch(&records_[spike.connection], 1);
  }

  void arrive(const SpikeUnderWay& spike) {
    Cell& target = cells_[spike.target];
    if (target.refractoryCount != 0) return;  // lost at a refractory cell
    const std::uint32_t k = spike.connection;
    ArrivalRecord& record = records_[k];
    const LearningRule& rule = rules_[record.learningRule];
    record.lastArrival = timeStep_;
    double weight = learn(weights_[k], rule, target);
    // Later arrivals at the same cell in this walk learn with the reset value.
    if (resetsPlasticity_ && target.plasticityStep > 0) target.plasticity = target.plasticityBase;
    if (weight > rule.maxWeight) weight = rule.maxWeight;
    weights_[k] = weight;
    target.potential = target.potential + weight;
    if (target.potential <= -target.threshold) target.potential = -target.threshold;
  }

 private:
  static double learn(double weight, const LearningRule& rule, const Cell& target) {
    if (rule.learnIncrement != kUnsetReal) return weight + rule.learnIncrement * target.plasticity;
    if (weight > 0) return weight + (rule.maxWeight - weight) * target.plasticity;
    return weight;
  }

  std::span<double> weights_;
  std::span<ArrivalRecord> records_;
  std::span<const LearningRule> rules_;
  std::span<Cell> cells_;
  std::int32_t timeStep_;
  bool resetsPlasticity_;
};

// How far ahead in the list arrivals ask for their cache lines.
constexpr std::size_t kPrefetchDistance = 12;

}  // namespace

void makeRoom(std::vector<SpikeUnderWay>& buffer, std::size_t count) {
  if (buffer.size() < count) buffer.resize(count);
}

std::size_t countDue(std::span<const SpikeUnderWay> spikes) {
  std::size_t due = 0;
  for (const SpikeUnderWay& spike : spikes) due += spike.transit == 1 ? 1 : 0;
  return due;
}

CountdownCounts countDown(std::span<const SpikeUnderWay> spikes, std::int32_t transport,
                          Random& random, SpikeUnderWay* due, SpikeUnderWay* staying) {
  const bool everyStepTaken = transport >= kEveryStepTaken;
  CountdownCounts counts{0, 0};
  for (SpikeUnderWay spike : spikes) {
    if (spike.transit == 1) {
      due[counts.due++] = spike;
      continue;
    }
    // Drawn whatever `transport` is, so the random sequence depends only on
    // the net's history; from kEveryStepTaken on the caller counts the draws.
    if (everyStepTaken ||
        static_cast<std::int64_t>(random.below(kDrawRange)) <= std::int64_t{transport}) {
      spike.transit = wrappingAdd(spike.transit, -1);
    }
    staying[counts.staying++] = spike;
  }
  return counts;
}

namespace {

// The due spikes of one firing by the net's delay order, written from `out`
// on; returns how many stay under way. The due spikes are the run of its
// connections whose delay equals its transport phases (countdownAfter gives
// 1 exactly there), and those after that run stay under way; of a firing
// that has just started, not those whose delay is the largest an int32
// holds, whose countdown wraps below 1.
std::uint64_t takeDueByDelayOrder(const Net& net, FiringUnderWay firing, SpikeUnderWay*& out) {
  const std::span<const std::int32_t> delays = net.delays();
  const std::span<const std::int32_t> targets = net.targets();
  const DelayOrder& order = net.delayOrder();
  const ConnectionRange range = net.outputs(firing.cell);
  const DelayRun run =
      order.runOf(firing.cell, range.first, range.end, firing.transportPhases, delays);
  for (const std::uint16_t offset : run.offsets) {
    const std::uint32_t index = range.first + offset;
    *out++ = {index, 1, static_cast<std::uint32_t>(targets[index])};
  }
  std::uint64_t later = run.longer;
  if (firing.transportPhases == 0) {
    later -= order.countAtMaximumDelay(firing.cell, range.first, range.end, delays);
  }
  return later;
}

// The same by a walk over every connection of the firing; `out` has room
// for all of them.
std::uint64_t takeDueByWalk(const Net& net, FiringUnderWay firing, SpikeUnderWay*& out) {
  const std::span<const std::int32_t> delays = net.delays();
  const std::span<const std::int32_t> targets = net.targets();
  const ConnectionRange range = net.outputs(firing.cell);
  std::uint64_t later = 0;
  for (std::uint32_t index = range.first; index < range.end; ++index) {
    const std::int32_t countdown = firing.countdown(delays[index]);
    *out = {index, 1, static_cast<std::uint32_t>(targets[index])};
    out += countdown == 1 ? 1 : 0;
    later += countdown > 1 ? 1 : 0;
  }
  return later;
}

}  // namespace

FiringsTaken takeDueOfFirings(const Net& net, std::span<const FiringUnderWay> firings,
                              SpikeUnderWay* out, std::vector<FiringUnderWay>& staying,
                              DueSearch search) {
  const bool byDelayOrder = search == DueSearch::ByDelayOrder && !net.delayOrder().empty();
  SpikeUnderWay* const first = out;
  FiringsTaken taken;
  for (FiringUnderWay firing : firings) {
    const std::uint64_t later =
        byDelayOrder ? takeDueByDelayOrder(net, firing, out) : takeDueByWalk(net, firing, out);
    if (later == 0) continue;
    taken.later += later;
    ++firing.transportPhases;
    staying.push_back(firing);
  }
  taken.due = static_cast<std::size_t>(out - first);
  return taken;
}

std::size_t connectionsOf(const Net& net, std::span<const FiringUnderWay> firings) {
  std::size_t count = 0;
  for (const FiringUnderWay& firing : firings) count += net.outputs(firing.cell).size();
  return count;
}

std::size_t roomForDueOf(const Net& net, FiringUnderWay firing) {
  const ConnectionRange range = net.outputs(firing.cell);
  if (net.delayOrder().empty()) return range.size();
  return net.delayOrder()
      .runOf(firing.cell, range.first, range.end, firing.transportPhases, net.delays())
      .offsets.size();
}

std::size_t roomForDueOf(const Net& net, std::span<const FiringUnderWay> firings) {
  std::size_t room = 0;
  for (const FiringUnderWay& firing : firings) room += roomForDueOf(net, firing);
  return room;
}

void mergeDue(SpikeUnderWay* first, std::size_t dueCount, SpikeUnderWay* end) {
  // The two sets of connections are apart, each in walk order.
  if (dueCount != 0 && end != first + dueCount) {
    std::inplace_merge(
        first, first + dueCount, end,
        [](const SpikeUnderWay& a, const SpikeUnderWay& b) { return a.connection < b.connection; });
  }
}

std::size_t takeDueFromFirings(const Net& net, std::vector<SpikeUnderWay>& due,
                               std::size_t dueCount, std::uint64_t& stay,
                               std::vector<FiringUnderWay>& staying) {
  const std::span<const FiringUnderWay> firings = net.spikes().firings();
  makeRoom(due, dueCount + roomForDueOf(net, firings));
  staying.clear();
  const FiringsTaken taken = takeDueOfFirings(net, firings, due.data() + dueCount, staying);
  stay += taken.later;
  SpikeUnderWay* const end = due.data() + dueCount + taken.due;
  mergeDue(due.data(), dueCount, end);
  return dueCount + taken.due;
}

void arrive(Net& net, const TransportStep& step, std::span<const SpikeUnderWay> due) {
  // Arrivals are applied one by one in walk order; the floor of the potential
  // after each one makes the result depend on that order.
  Arrivals arrivals(net, step);
  const std::size_t count = due.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count) arrivals.prepare(due[i + kPrefetchDistance]);
    arrivals.arrive(due[i]);
  }
}

void deliverSpikes(Net& net, const TransportStep& step, Random& random, StepScratch& scratch) {
  EngineThreads one;
  const StepSchedule unused;
  deliverSpikesInParts(net, {unused, StepSplit::whole(net, unused), one}, step, random, scratch);
}

}  // namespace zellnetz
