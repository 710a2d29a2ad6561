// The transport phase as four named steps, each split among the parts of the step.
//
// Each step gives the lists and the generator that one thread would leave;
// why, step by step, is said in "Why a split step gives the bits of one
// thread" at the top of step_split.cpp.
#include "engine/spike_transport.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "base/wrapping.h"
#include "engine/arrivals.h"
#include "engine/firing_due.h"
#include "engine/random_skip.h"
#include "engine/transport_value.h"

namespace zellnetz {

namespace {

// Makes `buffer` hold at least `count` spikes. It only grows, so that the
// steps do not fill it with zeros again and again.
void makeRoom(std::vector<SpikeUnderWay>& buffer, std::size_t count) {
  if (buffer.size() < count) buffer.resize(count);
}

// Step 1, switch the spike form: from p 99 on each firing is kept as one
// record where the delays allow it; below, firing records turn back into
// spikes per connection.
void switchSpikeForm(Net& net, const TransportStep& transport) {
  SpikesUnderWay& store = net.spikes();
  if (transport.transport >= kEveryStepTaken) {
    store.keepFiringsIfDelaysAllow(net.delays());
  } else if (store.keepsFirings()) {
    store.keepSpikesPerConnection(net.layout());
  }
}

// How many spikes of a stretch of the spikes per connection are due (their
// countdown is 1).
std::size_t countDue(std::span<const SpikeUnderWay> spikes) {
  std::size_t due = 0;
  for (const SpikeUnderWay& spike : spikes) due += spike.transit == 1 ? 1 : 0;
  return due;
}

struct CountdownCounts {
  std::size_t due;
  std::size_t staying;
};

// One stretch of the spikes per connection, in walk order: the due ones go
// to `due`, the others count down and go to `staying`. Below
// kEveryStepTaken every staying spike draws once from `random`; from there
// on nothing is drawn (the caller counts the draws).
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

// Step 2, count down in stretches: the spikes per connection that are due
// go to scratch.dueSpikes in walk order, the others count down and stay.
// The generator stands at `seed`; each staying spike draws once, stretch by
// stretch from where the stretches before it leave the generator (see "The
// countdown" in step_split.cpp). Returns how many are due.
std::size_t countDownInStretches(Net& net, const StepInParts& step, const TransportStep& transport,
                                 std::uint32_t seed, StepScratch& scratch) {
  SpikesUnderWay& store = net.spikes();
  const std::span<const SpikeUnderWay> spikes = store.perConnection();
  const std::size_t total = spikes.size();
  const unsigned parts = step.split.parts();
  const unsigned stretches =
      total >= step.split.smallestSpikeShare * std::max(parts, 1u) ? parts : 1u;
  if (scratch.parts.size() < std::max(parts, stretches))
    scratch.parts.resize(std::max(parts, stretches));
  makeRoom(scratch.dueSpikes, total);
  makeRoom(scratch.stayingSpikes, total);
  const auto stretchOf = [&](unsigned s) {
    const std::size_t first = total * s / stretches;
    return spikes.subspan(first, total * (s + 1) / stretches - first);
  };
  if (stretches > 1) {
    forParts(step.threads, stretches,
             [&](unsigned s) { scratch.parts[s].due = countDue(stretchOf(s)); });
  }
  // Where each stretch's due and staying spikes go: after those of the
  // stretches before it.
  std::vector<std::size_t>& dueAt = scratch.dueOffsets;
  dueAt.assign(stretches + 1, 0);
  for (unsigned s = 1; s < stretches; ++s) dueAt[s] = dueAt[s - 1] + scratch.parts[s - 1].due;
  std::size_t dueTotal = 0;
  forParts(step.threads, stretches, [&](unsigned s) {
    const std::span<const SpikeUnderWay> stretch = stretchOf(s);
    const std::size_t stayAt = total * s / stretches - dueAt[s];
    Random draws(skipDraws(seed, stayAt));
    const CountdownCounts counts =
        countDown(stretch, transport.transport, draws, scratch.dueSpikes.data() + dueAt[s],
                  scratch.stayingSpikes.data() + stayAt);
    if (s + 1 == stretches) dueTotal = dueAt[s] + counts.due;
  });
  scratch.stayingSpikes.resize(total - dueTotal);
  store.replacePerConnection(scratch.stayingSpikes);
  return dueTotal;
}

// Merges the due spikes first … first + dueCount - 1 with those from there
// up to `end`, both in walk order, into one list in walk order.
void mergeDue(SpikeUnderWay* first, std::size_t dueCount, SpikeUnderWay* end) {
  // The two sets of connections are apart, each in walk order.
  if (dueCount != 0 && end != first + dueCount) {
    std::inplace_merge(
        first, first + dueCount, end,
        [](const SpikeUnderWay& a, const SpikeUnderWay& b) { return a.connection < b.connection; });
  }
}

// The firings' due spikes on one thread, merged in walk order with the
// first `dueCount` of scratch.dueSpikes; returns how many are due in all.
std::size_t takeFiringsDueAtOnce(const Net& net, std::size_t dueCount, std::uint64_t& stay,
                                 StepScratch& scratch) {
  const std::span<const FiringUnderWay> firings = net.spikes().firings();
  makeRoom(scratch.dueSpikes, dueCount + roomForDueOf(net, firings));
  scratch.stayingFirings.clear();
  SpikeUnderWay* const due = scratch.dueSpikes.data();
  const FiringsTaken taken = takeDueOfFirings(net, firings, due + dueCount, scratch.stayingFirings);
  stay += taken.later;
  mergeDue(due, dueCount, due + dueCount + taken.due);
  return dueCount + taken.due;
}

// Sorts a run's due spikes to the parts that own their targets, keeping
// their order.
void routeToTargetParts(std::span<const SpikeUnderWay> due, const NetSplit& split,
                        std::vector<std::vector<SpikeUnderWay>>& byPart) {
  const unsigned parts = split.parts();
  byPart.resize(parts);
  for (std::vector<SpikeUnderWay>& spikes : byPart) spikes.clear();
  for (const SpikeUnderWay& spike : due) {
    unsigned part = 0;
    while (spike.target >= split.cellBegin[part + 1]) ++part;
    byPart[part].push_back(spike);
  }
}

// Step 3, take the firings' due spikes: those of the firings under way after
// the first `dueCount` of scratch.dueSpikes, merged with them in walk order,
// run by run of firings (see "The firings under way" in step_split.cpp);
// adds the spikes that stay under way to `stay` and leaves the staying
// firings in scratch.stayingFirings. Returns how many are due in all. With
// none due before them, each run leaves its due spikes by target part
// instead (scratch.dueByTargetPart).
std::size_t takeFiringsDue(const Net& net, const StepInParts& step, std::size_t dueCount,
                           std::uint64_t& stay, StepScratch& scratch) {
  const std::span<const FiringUnderWay> firings = net.spikes().firings();
  const unsigned parts = step.split.parts();
  const std::size_t total = parts == 1 ? 0 : roomForDueOf(net, firings);
  if (parts == 1 || total < step.split.smallestSpikeShare * parts) {
    return takeFiringsDueAtOnce(net, dueCount, stay, scratch);
  }
  makeRoom(scratch.dueSpikes, dueCount + total);
  // Runs of about equally many due spikes: run p starts at firing
  // runBegin[p], its room at scratch.parts[p].firings.room.
  std::vector<std::size_t> runBegin(parts + 1, firings.size());
  runBegin[0] = 0;
  std::size_t room = 0;
  unsigned part = 0;
  for (std::size_t f = 0; f < firings.size(); ++f) {
    while (part < parts && room >= total * part / parts) {
      runBegin[part] = f;
      scratch.parts[part].firings.room = room;
      ++part;
    }
    room += roomForDueOf(net, firings[f]);
  }
  for (; part < parts; ++part) scratch.parts[part].firings.room = room;
  SpikeUnderWay* const due = scratch.dueSpikes.data() + dueCount;
  const bool byTargetPart = dueCount == 0;
  forParts(step.threads, parts, [&](unsigned p) {
    FiringsTakenByPart& run = scratch.parts[p].firings;
    run.staying.clear();
    const FiringsTaken taken =
        takeDueOfFirings(net, firings.subspan(runBegin[p], runBegin[p + 1] - runBegin[p]),
                         due + run.room, run.staying);
    run.due = taken.due;
    run.later = taken.later;
    if (byTargetPart) routeToTargetParts({due + run.room, run.due}, step.split, run.byTargetPart);
  });
  std::size_t taken = 0;
  scratch.stayingFirings.clear();
  for (unsigned p = 0; p < parts; ++p) {
    const FiringsTakenByPart& run = scratch.parts[p].firings;
    // Each run's due spikes move down to follow those of the runs before it.
    if (!byTargetPart && run.room != taken)
      std::copy(due + run.room, due + run.room + run.due, due + taken);
    taken += run.due;
    stay += run.later;
    scratch.stayingFirings.insert(scratch.stayingFirings.end(), run.staying.begin(),
                                  run.staying.end());
  }
  scratch.dueByTargetPart = byTargetPart;
  if (!byTargetPart) mergeDue(scratch.dueSpikes.data(), dueCount, due + taken);
  return dueCount + taken;
}

// Step 4, deliver the arrivals: each part delivers, in walk order, the due
// spikes to its own cells (see "Arrivals" in step_split.cpp).
void deliverArrivals(Net& net, const StepInParts& step, const TransportStep& transport,
                     std::span<const SpikeUnderWay> due, StepScratch& scratch) {
  const unsigned parts = step.split.parts();
  if (parts == 1) {
    arrive(net, transport, due);
    return;
  }
  if (scratch.dueByTargetPart) {
    // Run by run, each in walk order: the order one thread delivers in.
    forParts(step.threads, parts, [&](unsigned part) {
      for (unsigned run = 0; run < parts; ++run) {
        arrive(net, transport, scratch.parts[run].firings.byTargetPart[part]);
      }
    });
    return;
  }
  forParts(step.threads, parts, [&](unsigned part) {
    const CellRange own = step.split.cells(part);
    std::vector<SpikeUnderWay>& mine = scratch.parts[part].arrivals;
    mine.clear();
    for (const SpikeUnderWay& spike : due) {
      if (spike.target - own.first < own.end - own.first) mine.push_back(spike);
    }
    arrive(net, transport, mine);
  });
}

}  // namespace

void deliverSpikesInParts(Net& net, const StepInParts& step, const TransportStep& transport,
                          Random& random, StepScratch& scratch) {
  switchSpikeForm(net, transport);
  const std::uint32_t seed = random.seed();
  std::size_t dueCount = countDownInStretches(net, step, transport, seed, scratch);
  // Each spike that stays under way draws once, those of the firings too.
  std::uint64_t draws = net.spikes().perConnection().size();
  scratch.dueByTargetPart = false;
  if (net.spikes().keepsFirings()) {
    dueCount = takeFiringsDue(net, step, dueCount, draws, scratch);
    net.spikes().replaceFirings(scratch.stayingFirings);
  }
  random.setSeed(skipDraws(seed, draws));
  deliverArrivals(net, step, transport, {scratch.dueSpikes.data(), dueCount}, scratch);
}

void deliverSpikes(Net& net, const TransportStep& transport, Random& random, StepScratch& scratch) {
  EngineThreads one;
  const StepSchedule unused;
  deliverSpikesInParts(net, {unused, NetSplit::whole(net, unused), one}, transport, random,
                       scratch);
}

}  // namespace zellnetz
