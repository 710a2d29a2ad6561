// The third phase of a step: spikes move on, arrive, learn and add their weight.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/random.h"
#include "engine/step_scratch.h"
#include "net/net.h"

namespace zellnetz {

// What the transport phase needs to know besides the net.
struct TransportStep {
  std::int32_t timeStep;
  // A countdown step is taken when a draw below kDrawRange is not above this.
  std::int32_t transport;
  // An arrival resets the target's plasticity (full edition).
  bool resetsPlasticityOnArrival;
};

// Spikes under way move on; those due arrive in walk order, learn and add
// their weight to the receiving cells. `scratch` holds buffers reused from
// step to step.
void deliverSpikes(Net& net, const TransportStep& step, Random& random, StepScratch& scratch);

// The same with buffers of its own, for a single step.
inline void deliverSpikes(Net& net, const TransportStep& step, Random& random) {
  StepScratch scratch;
  deliverSpikes(net, step, random, scratch);
}

// The pieces of the transport phase, for the split step.

// Makes `buffer` hold at least `count` spikes. It only grows, so that the
// steps do not fill it with zeros again and again.
void makeRoom(std::vector<SpikeUnderWay>& buffer, std::size_t count);

// How many spikes of a stretch of the spikes per connection are due (their
// countdown is 1).
std::size_t countDue(std::span<const SpikeUnderWay> spikes);

struct CountdownCounts {
  std::size_t due;
  std::size_t staying;
};

// One stretch of the spikes per connection, in walk order: the due ones go
// to `due`, the others count down and go to `staying`. Below
// kEveryStepTaken every staying spike draws once from `random`; from there
// on nothing is drawn (the caller counts the draws).
CountdownCounts countDown(std::span<const SpikeUnderWay> spikes, std::int32_t transport,
                          Random& random, SpikeUnderWay* due, SpikeUnderWay* staying);

// What taking the due spikes of some firings gave.
struct FiringsTaken {
  std::size_t due = 0;      // due spikes written
  std::uint64_t later = 0;  // spikes that stay under way
};

// How takeDueOfFirings finds the due spikes: by the net's delay order where
// the net keeps one (each due spike visited once), or by a walk over every
// connection of every firing (the same result, for nets without the order).
enum class DueSearch { ByDelayOrder, ByWalk };

// The due spikes of `firings`, written from `out` on in walk order (`out`
// has roomForDueOf the firings, or room for every connection of them when
// searching by walk); appends the firings that still carry a spike, one
// phase on, to `staying`.
FiringsTaken takeDueOfFirings(const Net& net, std::span<const FiringUnderWay> firings,
                              SpikeUnderWay* out, std::vector<FiringUnderWay>& staying,
                              DueSearch search = DueSearch::ByDelayOrder);

// The outgoing connections of `firings`, all together.
std::size_t connectionsOf(const Net& net, std::span<const FiringUnderWay> firings);

// The room that takeDueOfFirings (by its default search) needs for the due
// spikes of `firing`: exactly their number where the net keeps its delay
// order, else every connection of the firing.
std::size_t roomForDueOf(const Net& net, FiringUnderWay firing);
std::size_t roomForDueOf(const Net& net, std::span<const FiringUnderWay> firings);

// Merges the due spikes first … first + dueCount - 1 with those from there
// up to `end`, both in walk order, into one list in walk order.
void mergeDue(SpikeUnderWay* first, std::size_t dueCount, SpikeUnderWay* end);

// Puts the spikes of the firings under way that arrive now among the first
// `dueCount` spikes of `due`, in walk order; returns how many are due in all,
// adds those that stay under way to `stay` and writes the firings that still
// carry a spike, one phase on, to `staying`.
std::size_t takeDueFromFirings(const Net& net, std::vector<SpikeUnderWay>& due,
                               std::size_t dueCount, std::uint64_t& stay,
                               std::vector<FiringUnderWay>& staying);

// The arrivals of `due`, one by one in that order.
void arrive(Net& net, const TransportStep& step, std::span<const SpikeUnderWay> due);

}  // namespace zellnetz
