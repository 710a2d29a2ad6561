// Splitting the net among the threads, and why a split step gives the bits of one thread.
//
// Why a split step gives the bits of one thread (the parts of the cell walk,
// updateCellsInParts in cell_update.cpp, and the named steps of the
// transport phase in spike_transport.cpp point here):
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
// - The firings under way (from p 99 on; takeFiringsDue): each firing's due spikes and
//   whether it stays under way follow from the firing alone. The firings
//   are cut into runs in their order; each run writes its due spikes where
//   its firings' connections begin in a buffer with room for every
//   connection, and the runs are then moved together in run order, and
//   their staying firings joined in the same order: the lists one thread
//   would write. No draw is made there (every countdown step is taken).
// - The countdown (countDownInStretches): the list of spikes per connection is cut into stretches.
//   Each spike that stays draws once, in list order, from the one linear
//   congruential generator, so the draws of a stretch start where the
//   generator stands after as many draws as spikes stay in the stretches
//   before it; a first pass counts them, and skipDraws jumps there in
//   O(log n). The stretches write the due spikes and the staying ones at
//   offsets known from the same counts, so both lists come out in walk
//   order, and the generator ends where one thread would leave it.
// - Arrivals (deliverArrivals): each part takes the due spikes in walk order and delivers only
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

namespace zellnetz {

namespace {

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

NetSplit NetSplit::whole(const Net& net, const StepSchedule& schedule) {
  NetSplit split;
  split.cellBegin = {0, static_cast<std::uint32_t>(net.cellCount())};
  split.connectionBegin = {0, static_cast<std::uint32_t>(net.connectionCount())};
  split.stretchBegin = {0, static_cast<std::uint32_t>(schedule.targetRuleWork().size())};
  return split;
}

NetSplit NetSplit::make(const Net& net, const StepSchedule& schedule, unsigned parts) {
  if (parts <= 1) return whole(net, schedule);
  NetSplit split;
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

}  // namespace zellnetz
