// The simulation's state between steps: the net, its schedule, input, chance, counters, threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/engine_threads.h"
#include "engine/given_stimuli.h"
#include "engine/input_reader.h"
#include "engine/random.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "engine/step_scratch.h"
#include "engine/step_split.h"
#include "net/net.h"

namespace zellnetz {

// How many threads take a step, and from what size a net is split at all.
struct ThreadChoice {
  unsigned threads = 1;
  // A net is split into at most one part per this many connections (at
  // least one part): below that, waking the threads costs more than they
  // save. 0 splits every net, however small.
  std::size_t connectionsPerPart = std::size_t{1} << 15;
  // The same for a net whose weights stay as they are (no target rule, no
  // factor): its step is only the arrivals and the cell walk, so a part
  // needs many more connections to repay the waking (on two cores, a
  // 1,000,000-connection static net ran at 0.39 ms a step on one thread and
  // 0.51 ms on two; a 10,000,000-connection one at 9.8 and 7.4 ms).
  std::size_t staticConnectionsPerPart = std::size_t{1} << 21;
};

struct Simulation {
  Net net;
  StepSchedule schedule;
  // A connection named a missing cell: no step runs. Kept across restarts.
  bool netError = false;
  std::int32_t timeStep = 0;
  Random random;
  InputReader input;
  // Stimuli given during the run, applied after the input file's records.
  GivenStimuli givenStimuli;
  // Raised by the input at a stop marker or at its end; the shell lowers
  // it before a command's steps.
  bool stopFlag = false;
  StepReport report;
  StepScratch scratch;
  // The engine's threads, kept as long as the simulation, and the part of
  // the net each one takes.
  ThreadChoice threadChoice;
  std::unique_ptr<EngineThreads> threads = std::make_unique<EngineThreads>(1);
  NetSplit split;

  // A newly loaded net with the schedule derived from it.
  void replaceNet(Net loaded) {
    net = std::move(loaded);
    schedule = StepSchedule(net);
    splitNet();
  }

  // Takes the steps on `choice.threads` threads from now on (at least 1).
  void chooseThreads(const ThreadChoice& choice);

  StepInParts splitStep() { return {schedule, split, *threads}; }

 private:
  void splitNet();
};

}  // namespace zellnetz
