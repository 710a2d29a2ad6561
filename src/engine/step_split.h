// How a step's work is shared among the engine's threads: the parts of the net and the walk over
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "net/net.h"

namespace zellnetz {

// The parts that a net is split into for the threads. Part p owns the cells
// cellBegin[p] … cellBegin[p + 1] - 1 (contiguous in list order, balanced by
// their incoming connections), streams the per-step weight changes of the
// connections connectionBegin[p] … connectionBegin[p + 1] - 1, and takes the
// target rule's stretches stretchBegin[p] … stretchBegin[p + 1] - 1.
// Why every split gives the bits of one thread: step_split.cpp.
struct NetSplit {
  std::vector<std::uint32_t> cellBegin{0, 0};
  std::vector<std::uint32_t> connectionBegin{0, 0};
  std::vector<std::uint32_t> stretchBegin{0, 0};
  // The list of spikes per connection is cut into as many stretches as
  // there are parts only when each gets at least this many spikes.
  std::size_t smallestSpikeShare = 4096;

  unsigned parts() const { return static_cast<unsigned>(cellBegin.size() - 1); }
  CellRange cells(unsigned part) const { return {cellBegin[part], cellBegin[part + 1]}; }

  // One part: the whole net.
  static NetSplit whole(const Net& net, const StepSchedule& schedule);
  // `parts` parts (at least 1).
  static NetSplit make(const Net& net, const StepSchedule& schedule, unsigned parts);
};

// What a step taken part by part works with: the net's schedule, its split
// and the threads that take the parts.
struct StepInParts {
  const StepSchedule& schedule;
  const NetSplit& split;
  EngineThreads& threads;
};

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

}  // namespace zellnetz
