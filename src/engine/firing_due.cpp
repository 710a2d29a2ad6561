// The due spikes of firings kept as one record each.
#include "engine/firing_due.h"

namespace zellnetz {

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

}  // namespace zellnetz
