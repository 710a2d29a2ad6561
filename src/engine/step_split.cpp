// The split step: which part of the net each thread takes, and why the result is that of one
// thread.
//
// Why splitting gives the same bits as one thread:
//
// - The cell walk changes each cell from its own values alone, so the cells
//   can be walked in any grouping; each part lists its fired and recovered
//   cells in walk order, and the parts are joined in list order, which is
//   the walk order of one thread. The target rule's states of a cell are
//   taken by the part that walks the cell, before and after it, and that
//   part alone latches whether the arrivals on the cell's incoming
//   connections are recent (each connection has one target).
// - Every per-step weight change (the factor and the target rule) reads and
//   writes its own connection only, besides the target states, which are
//   complete before any change starts; so the connections can be split
//   anywhere.
// - Starting spikes are merged on one thread.
// - The firings under way (from p 99 on): each firing's due spikes and
//   whether it stays under way follow from the firing alone. The firings
//   are cut into runs in their order; each run writes its due spikes where
//   its firings' connections begin in a buffer with room for every
//   connection, and the runs are then moved together in run order, and
//   their staying firings joined in the same order: the lists one thread
//   would write. No draw is made there (every countdown step is taken).
// - The countdown: the list of spikes per connection is cut into stretches.
//   Each spike that stays draws once, in list order, from the one linear
//   congruential generator, so the draws of a stretch start where the
//   generator stands after as many draws as spikes stay in the stretches
//   before it; a first pass counts them, and skipDraws jumps there in
//   O(log n). The stretches write the due spikes and the staying ones at
//   offsets known from the same counts, so both lists come out in walk
//   order, and the generator ends where one thread would leave it.
// - Arrivals: each part takes the due spikes in walk order and delivers only
//   those to its own cells. When only firings have spikes due, each run of
//   firings sorts its due spikes to the parts that own their targets, in
//   order, and each part delivers the runs' spikes for it run by run: the
//   same order for every cell. An arrival reads and writes its target cell and
//   its own connection (weight, arrival record), and each connection has one
//   target, so no two parts touch the same value, and every cell meets its
//   arrivals in the order one thread would deliver them (the floor after
//   each arrival makes that order matter).
// - The display pass, the input and the recordings run on the caller's
//   thread after the parts are done.
#include "engine/step_split.h"

#include <algorithm>
#include <cassert>

#include "engine/cell_update.h"
#include "engine/random_skip.h"
#include "engine/spike_start.h"
#include "engine/target_rule.h"
#include "engine/transport_value.h"

namespace zellnetz {

namespace {

// Calls work(p) for each of `parts` parts: on the caller alone for one part,
// else spread over the threads.
template <class Work>
void forParts(EngineThreads& threads, unsigned parts, Work&& work) {
  if (parts == 1) {
    work(0u);
    return;
  }
  const unsigned count = threads.count();
  auto each = [&](unsigned thread) {
    for (unsigned part = thread; part < parts; part += count) work(part);
  };
  threads.run(each);
}

// The first index whose running total of `weight` reaches total × p / parts,
// for p = 0 … parts; the last entry is `size`.
template <class Weight>
std::vector<std::uint32_t> balancedBounds(std::size_t size, unsigned parts, Weight weight) {
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < size; ++i) total += weight(i);
  std::vector<std::uint32_t> bounds{0};
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (unsigned p = 1; p < parts; ++p) {
    const std::uint64_t goal = total * p / parts;
    while (i < size && sum < goal) sum += weight(i++);
    bounds.push_back(static_cast<std::uint32_t>(i));
  }
  bounds.push_back(static_cast<std::uint32_t>(size));
  return bounds;
}

}  // namespace

StepSplit StepSplit::whole(const Net& net, const StepSchedule& schedule) {
  StepSplit split;
  split.cellBegin = {0, static_cast<std::uint32_t>(net.cellCount())};
  split.connectionBegin = {0, static_cast<std::uint32_t>(net.connectionCount())};
  split.stretchBegin = {0, static_cast<std::uint32_t>(schedule.targetRuleWork().size())};
  return split;
}

StepSplit StepSplit::make(const Net& net, const StepSchedule& schedule, unsigned parts) {
  if (parts <= 1) return whole(net, schedule);
  StepSplit split;
  // A cell costs its walk and its arrivals, which follow its incoming
  // connections.
  std::vector<std::uint32_t> incoming(net.cellCount(), 0);
  for (const std::int32_t target : net.targets()) {
    if (target >= 0) ++incoming[static_cast<std::size_t>(target)];
  }
  split.cellBegin =
      balancedBounds(net.cellCount(), parts, [&](std::size_t cell) { return incoming[cell] + 1u; });
  split.connectionBegin =
      balancedBounds(net.connectionCount(), parts, [](std::size_t) { return 1u; });
  const auto work = schedule.targetRuleWork();
  split.stretchBegin = balancedBounds(work.size(), parts,
                                      [&](std::size_t s) { return work[s].end - work[s].begin; });
  return split;
}

void updateCellsInParts(Net& net, const SplitStep& step, std::int32_t timeStep, StepReport& report,
                        StepScratch& scratch) {
  const StepSplit& split = step.split;
  const unsigned parts = split.parts();
  const bool withTargetRule = step.schedule.hasTargetRuleWork();
  TargetRule targetRule(net, step.schedule, timeStep, scratch.targetStates);
  if (withTargetRule) targetRule.prepare();
  if (scratch.parts.size() < parts) scratch.parts.resize(parts);

  forParts(step.threads, parts, [&](unsigned part) {
    StepReport& partReport = parts == 1 ? report : scratch.parts[part].report;
    walkCells(net, split.cells(part), withTargetRule ? &targetRule : nullptr, partReport);
  });
  if (withTargetRule || !step.schedule.scaling().empty()) {
    forParts(step.threads, parts, [&](unsigned part) {
      if (withTargetRule)
        targetRule.changeWeights(split.stretchBegin[part], split.stretchBegin[part + 1]);
      step.schedule.scaling().apply(net.weights(), split.connectionBegin[part],
                                    split.connectionBegin[part + 1]);
    });
  }
  if (parts > 1) {
    report.clear();
    for (unsigned part = 0; part < parts; ++part) {
      const StepReport& partReport = scratch.parts[part].report;
      report.fired.insert(report.fired.end(), partReport.fired.begin(), partReport.fired.end());
      report.refractoryEnded.insert(report.refractoryEnded.end(),
                                    partReport.refractoryEnded.begin(),
                                    partReport.refractoryEnded.end());
    }
  }
  startSpikes(net, report.fired, scratch);
}

namespace {

// Sorts a run's due spikes to the parts that own their targets, keeping
// their order.
void routeToTargetParts(std::span<const SpikeUnderWay> due, const StepSplit& split,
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

// The firings' due spikes after the first `dueCount` of scratch.dueSpikes,
// merged with them in walk order (see takeDueFromFirings), run by run of
// firings; returns how many are due in all. With none before them, each run
// leaves its due spikes by target part instead (scratch.dueByTargetPart).
std::size_t takeDueFromFiringsInParts(const Net& net, const SplitStep& step, std::size_t dueCount,
                                      std::uint64_t& stay, StepScratch& scratch) {
  const std::span<const FiringUnderWay> firings = net.spikes().firings();
  const unsigned parts = step.split.parts();
  if (parts == 1) {
    return takeDueFromFirings(net, scratch.dueSpikes, dueCount, stay, scratch.stayingFirings);
  }
  const std::size_t total = roomForDueOf(net, firings);
  if (total < step.split.smallestSpikeShare * parts) {
    return takeDueFromFirings(net, scratch.dueSpikes, dueCount, stay, scratch.stayingFirings);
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

}  // namespace

void deliverSpikesInParts(Net& net, const SplitStep& step, const TransportStep& transport,
                          Random& random, StepScratch& scratch) {
  SpikesUnderWay& store = net.spikes();
  if (transport.transport >= kEveryStepTaken) {
    store.keepFiringsIfDelaysAllow(net.delays());
  } else if (store.keepsFirings()) {
    store.keepSpikesPerConnection(net.layout());
  }

  // The countdown of the spikes per connection, stretch by stretch.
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
  const std::uint32_t seed = random.seed();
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
  // Each spike that stays under way draws once, those of the firings too.
  std::uint64_t draws = total - dueTotal;
  std::size_t dueCount = dueTotal;
  scratch.dueByTargetPart = false;
  if (store.keepsFirings()) {
    dueCount = takeDueFromFiringsInParts(net, step, dueCount, draws, scratch);
    store.replaceFirings(scratch.stayingFirings);
  }
  random.setSeed(skipDraws(seed, draws));

  const std::span<const SpikeUnderWay> due(scratch.dueSpikes.data(), dueCount);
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

}  // namespace zellnetz
