// The simulation's state between steps: the net, its schedule, input, chance, counters.
#pragma once

#include <cstdint>

#include "engine/input_reader.h"
#include "engine/random.h"
#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "engine/step_scratch.h"
#include "net/net.h"

namespace zellnetz {

struct Simulation {
  Net net;
  StepSchedule schedule;
  // A connection named a missing cell: no step runs. Kept across restarts.
  bool netError = false;
  std::int32_t timeStep = 0;
  Random random;
  InputReader input;
  // Raised by the input at a stop marker or at its end; the shell lowers
  // it before a command's steps.
  bool stopFlag = false;
  StepReport report;
  StepScratch scratch;

  // A newly loaded net with the schedule derived from it.
  void replaceNet(Net loaded) {
    net = std::move(loaded);
    schedule = StepSchedule(net);
  }
};

}  // namespace zellnetz
