// Spike transport and learning on arrival.
#include "engine/spike_transport.h"

#include <algorithm>
#include <cassert>

#include "engine/random_skip.h"
#include "net/wrapping.h"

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

// Makes `buffer` hold at least `count` spikes. It only grows, so that the
// steps do not fill it with zeros again and again.
void makeRoom(std::vector<SpikeUnderWay>& buffer, std::size_t count) {
  if (buffer.size() < count) buffer.resize(count);
}

// Takes the spikes that arrive now out of the firings under way and puts
// them in walk order among the first `dueCount` spikes of `due`; returns how
// many are due in all and adds those that stay under way to `stay`. Firings
// whose spikes have all arrived are let go.
std::size_t takeDueFromFirings(Net& net, std::vector<SpikeUnderWay>& due, std::size_t dueCount,
                               std::uint64_t& stay) {
  std::vector<FiringUnderWay>& firings = net.firingsUnderWay();
  const std::span<const std::int32_t> delays = net.delays();
  const std::span<const std::int32_t> targets = net.targets();
  // Room for every connection of every firing, so that each one can be
  // written and kept only when it is due: which ones are due follows no
  // pattern that a branch could learn.
  std::size_t room = dueCount;
  for (const FiringUnderWay& firing : firings) room += net.outputs(firing.cell).size();
  makeRoom(due, room);
  SpikeUnderWay* const first = due.data();
  SpikeUnderWay* out = first + dueCount;
  std::size_t kept = 0;
  for (FiringUnderWay firing : firings) {
    const ConnectionRange range = net.outputs(firing.cell);
    const std::int32_t phase = firing.transportPhases;
    std::uint64_t later = 0;
    for (std::uint32_t index = range.first; index < range.end; ++index) {
      const std::int32_t delay = delays[index];
      *out = {index, 1, static_cast<std::uint32_t>(targets[index])};
      out += delay == phase ? 1 : 0;
      later += delay > phase ? 1 : 0;
    }
    if (later == 0) continue;
    stay += later;
    firing.transportPhases = phase + 1;
    firings[kept++] = firing;
  }
  firings.resize(kept);
  // The two sets of connections are apart, each in walk order.
  if (dueCount != 0 && out != first + dueCount) {
    std::inplace_merge(
        first, first + dueCount, out,
        [](const SpikeUnderWay& a, const SpikeUnderWay& b) { return a.connection < b.connection; });
  }
  return static_cast<std::size_t>(out - first);
}

}  // namespace

void deliverSpikes(Net& net, const TransportStep& step, Random& random,
                   std::vector<SpikeUnderWay>& due) {
  const std::int32_t transport = step.transport;
  // Every draw is below 100, so from 99 on each countdown step is taken
  // whatever is drawn: the draws are only counted and the seed moved on.
  const bool everyStepTaken = transport >= 99;
  if (everyStepTaken) {
    net.keepFiringsIfDelaysAllow();
  } else if (net.keepsFirings()) {
    net.keepSpikesPerConnection();
  }
  std::vector<SpikeUnderWay>& underWay = net.spikesUnderWay();
  std::uint64_t skippedDraws = 0;
  std::size_t kept = 0;
  std::size_t dueCount = 0;
  // First the spikes that arrive now are taken out of the list, in walk
  // order, and the others count down. No arrival changes the list, so the
  // arrivals can follow as a second pass over a dense list of their own.
  makeRoom(due, underWay.size());
  for (SpikeUnderWay spike : underWay) {
    if (spike.transit == 1) {
      due[dueCount++] = spike;
      continue;
    }
    // Drawn whatever `transport` is, so the random sequence depends only on
    // the net's history.
    if (everyStepTaken) {
      ++skippedDraws;
      spike.transit = wrappingAdd(spike.transit, -1);
    } else if (static_cast<std::int64_t>(random.below(100)) <= transport) {
      spike.transit = wrappingAdd(spike.transit, -1);
    }
    underWay[kept++] = spike;
  }
  underWay.resize(kept);
  // Each spike that stays under way in a firing draws once as well.
  if (net.keepsFirings()) dueCount = takeDueFromFirings(net, due, dueCount, skippedDraws);
  if (skippedDraws != 0) random.setSeed(skipDraws(random.seed(), skippedDraws));

  // Arrivals are applied one by one in walk order; the floor of the potential
  // after each one makes the result depend on that order.
  Arrivals arrivals(net, step);
  for (std::size_t i = 0; i < dueCount; ++i) {
    if (i + kPrefetchDistance < dueCount) arrivals.prepare(due[i + kPrefetchDistance]);
    arrivals.arrive(due[i]);
  }
}

}  // namespace zellnetz
