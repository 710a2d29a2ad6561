// Times the steps of a net: the engine as the program runs it, the plain
// reference walk from the test tree on the same net and input, and the
// whole step with its display pass. Prints one line per measurement:
//
//   <what> median_ms=M p10_ms=P steps_per_s=S steps=N fired_share=F
//
//   engine_bench NET INPUT [--p=P] [--steps=N] [--warmup=W]
//                [--reference=N] [--display=table|v|V] [--check] [--threads=N]
//
// --reference=N also times N steps of the reference walk (0: none);
// --display runs runStep with the table view, the net view ("v") or the
// net view with weights ("V") on a
// 1280 × 1024 canvas; --check compares the engine's net with the reference's
// after the reference steps, field by field, and fails on a difference.
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "base/text_sink.h"
#include "engine/engine_step.h"
#include "engine/input_reader.h"
#include "engine/random.h"
#include "engine/simulation.h"
#include "engine/spike_transport.h"
#include "net/loader.h"
#include "reference/reference_engine.h"
#include "shell/run_step.h"
#include "views/canvas.h"
#include "views/font.h"
#include "views/step_display.h"

namespace {

using namespace zellnetz;
using Clock = std::chrono::steady_clock;

// An empty display selects the engine run in main; other text selects the display run, where
// anything but v or V gives the table view.
struct Settings {
  std::string netFile;
  std::string inputFile;
  std::int32_t transport = 100;
  int steps = 200;
  int warmup = 20;
  int referenceSteps = 0;
  std::string display;
  bool check = false;
  unsigned threads = 1;
};

// The whole text must be one decimal number that fits an int. from_chars stops at the first
// character it cannot use, so for 12x the end pointer falls short of the text's end and the
// program exits with 2. Empty text and overflow set the error code and end the same way; a minus
// sign is accepted, a plus sign is not.
int toInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    std::fprintf(stderr, "engine_bench: not a number: %.*s\n", static_cast<int>(text.size()),
                 text.data());
    std::exit(2);
  }
  return value;
}

constexpr const char* kUsage =
    "usage: engine_bench NET INPUT [--p=P] [--steps=N] [--warmup=W] "
    "[--reference=N] [--display=table|v|V] [--check] [--threads=N]\n"
    "Times the engine's steps on NET with INPUT, the reference walk with\n"
    "--reference=N, the whole step with its drawing with --display.\n";

Settings readSettings(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    std::exit(0);
  }
  if (argc < 3) {
    std::fputs(kUsage, stderr);
    std::exit(2);
  }
  Settings s;
  s.netFile = argv[1];
  s.inputFile = argv[2];
  // NET and INPUT hold the first two places, so options start at the third. When one is repeated,
  // the last value wins.
  for (int i = 3; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Call it only after starts_with has matched: substr throws if the prefix is longer than the
    // argument. For --p=80 it drops four characters and leaves 80.
    auto value = [&](std::string_view prefix) { return arg.substr(prefix.size()); };
    if (arg.starts_with("--p=")) {
      s.transport = toInt(value("--p="));
    } else if (arg.starts_with("--steps=")) {
      s.steps = toInt(value("--steps="));
    } else if (arg.starts_with("--warmup=")) {
      s.warmup = toInt(value("--warmup="));
    } else if (arg.starts_with("--reference=")) {
      s.referenceSteps = toInt(value("--reference="));
    } else if (arg.starts_with("--threads=")) {
      s.threads = static_cast<unsigned>(toInt(value("--threads=")));
    } else if (arg.starts_with("--display=")) {
      s.display = value("--display=");
    } else if (arg == "--check") {
      s.check = true;
    } else {
      std::fprintf(stderr, "engine_bench: unknown argument %s\n", argv[i]);
      std::exit(2);
    }
  }
  return s;
}

Net load(const Settings& s) {
  Options options;
  options.netFile = s.netFile;
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, Edition::full(), protocol);
  // Either kind of error ends the program here, so callers need no test of their own on the
  // returned net.
  if (outcome.error || outcome.netError) {
    std::fprintf(stderr, "engine_bench: %s does not load cleanly\n", s.netFile.c_str());
    std::exit(1);
  }
  // A return statement does not move a member of a local by itself; without std::move this would
  // ask for a copy of the whole net.
  return std::move(outcome.net);
}

// The stimuli of each step as the reference walk takes them: the generated
// input files hold "name step" pairs and end with ".".
std::map<std::int32_t, std::vector<std::string>> readStimuli(const std::string& path) {
  // A file that cannot be opened leaves the stream failed, so the loop never runs and the map
  // stays empty. A step that is not a number ends the program through toInt.
  std::ifstream in(path);
  std::map<std::int32_t, std::vector<std::string>> steps;
  std::string name;
  std::string step;
  while (in >> name && name != "." && in >> step) steps[toInt(step)].push_back(name);
  return steps;
}

// The value below which `share` of the values lie. The tenth percentile
// shows the step time with the least interference from other processes.
double percentile(std::vector<double> values, double share) {
  // The guard must come first: size() - 1 on an empty vector would wrap to a huge index.
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // The position is cut down to a whole index, with no interpolation. With 200 values, share 0.1
  // gives 19.9 and so the 20th smallest; share 0.5 gives 99.5 and so the lower of the two middle
  // values.
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void report(const char* what, const std::vector<double>& msPerStep, double firedShare) {
  // The rate comes from the median and not from the total time, so a few slow steps hardly move
  // it: a median of 0.5 ms prints 2000 steps per second. A median of zero prints a rate of 0
  // instead of dividing by it.
  const double ms = percentile(msPerStep, 0.5);
  std::printf("%s median_ms=%.4f p10_ms=%.4f steps_per_s=%.1f steps=%zu fired_share=%.4f\n", what,
              ms, percentile(msPerStep, 0.1), ms > 0.0 ? 1000.0 / ms : 0.0, msPerStep.size(),
              firedShare);
  std::fflush(stdout);
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A cell counts as fired while its refractory count stands at the full period. The test for a
// count above zero keeps out cells with period 0, whose resting count would otherwise match.
std::size_t firedCells(const Net& net) {
  std::size_t fired = 0;
  for (const Cell& cell : net.cells()) {
    fired += cell.refractoryCount > 0 && cell.refractoryCount == cell.refractoryPeriod ? 1 : 0;
  }
  return fired;
}

std::unique_ptr<Font> loadFont() {
  std::string error;
  std::unique_ptr<Font> font = Font::load(error);
  if (!font) {
    std::fprintf(stderr, "engine_bench: no font: %s\n", error.c_str());
    std::exit(1);
  }
  return font;
}

// The engine's phases of a step, as runStep calls them, on `threads` threads.
struct EngineRun {
  // The references bind to members of sim, which works because sim is declared before them and so
  // is built first. Pass this struct by reference: in a copy they would still point into the
  // source's sim.
  EngineRun(const Net& loaded, unsigned threads)
      : net(sim.net), input(sim.input), random(sim.random) {
    sim.replaceNet(loaded);
    sim.chooseThreads({threads});
  }

  Simulation sim;
  Net& net;
  InputReader& input;
  Random& random;
  Options options;

  // The observer does nothing, so no drawing enters the engine's time.
  class NoDisplay : public StepObserver {
    void cellWalkDone(const Net&, const StepReport&) override {}
  };

  void step() {
    NoDisplay none;
    // Cleared before each step so that a flag left from an earlier one does not carry over.
    sim.stopFlag = false;
    if (stepEngine(sim, {options.transport, true}, none)) {
      std::fprintf(stderr, "engine_bench: input file error\n");
      std::exit(1);
    }
    // Advanced only after the phases are done, as timeReference does with the world; the two must
    // count alike for --check.
    ++sim.timeStep;
  }
};

// The input must already be open, since the warmup steps read it too. They run untimed and do not
// count towards firedShare.
std::vector<double> timeEngine(EngineRun& run, int warmup, int steps, double& firedShare) {
  for (int i = 0; i < warmup; ++i) run.step();
  std::vector<double> ms;
  std::size_t fired = 0;
  for (int i = 0; i < steps; ++i) {
    const auto start = Clock::now();
    run.step();
    ms.push_back(millisecondsSince(start));
    // Counted after the time is taken, so this walk over all cells does not add to the
    // measurement.
    fired += firedCells(run.net);
  }
  // Fired cells per cell and step: 20000 firings of 1000 cells in 200 steps give 0.1. Both max
  // calls keep the divisor above zero when there are no steps or no cells.
  firedShare = static_cast<double>(fired) /
               (static_cast<double>(std::max(steps, 1)) * std::max<double>(run.net.cellCount(), 1));
  return ms;
}

std::vector<double> timeReference(reference::World& world,
                                  const std::map<std::int32_t, std::vector<std::string>>& stimuli,
                                  int warmup, int steps) {
  std::vector<double> ms;
  for (int i = 0; i < warmup + steps; ++i) {
    const auto start = Clock::now();
    // Update, stimulate, deliver is the order of a reference step. The stimuli are looked up by
    // the world's own timeStep, so it may only advance at the end of the pass.
    world.updateCells();
    if (auto records = stimuli.find(world.timeStep); records != stimuli.end()) {
      world.stimulate(records->second);
    }
    world.deliverSpikes();
    // With warmup 5 and steps 10 the loop makes 15 passes and keeps the times of the last 10.
    if (i >= warmup) ms.push_back(millisecondsSince(start));
    ++world.timeStep;
  }
  return ms;
}

// The first field in which the engine's net and the reference differ.
std::string difference(const Net& net, const reference::World& world, std::uint32_t seed) {
  // Compares bit patterns, so even the last digit counts: 0.0 and -0.0 differ, while two NaNs with
  // the same bits are equal.
  auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  if (seed != world.seed) return "random seed";
  const reference::Cell* cell = world.cells;
  // The engine's cells go by index and the reference's by linked list, in lockstep. This relies on
  // both holding the same cells and connections in the same order; the names are not compared.
  for (std::size_t i = 0; i < net.cellCount(); ++i, cell = cell->next) {
    const Cell& e = net.cells()[i];
    if (!same(e.potential, cell->potential) || !same(e.plasticity, cell->plasticity) ||
        e.refractoryCount != cell->refractoryCount) {
      return "cell " + e.name;
    }
    const reference::Connection* k = cell->outputs;
    for (const Connection& c : net.outputList(i)) {
      if (!same(c.weight, k->weight) || c.transit != k->transit ||
          c.lastArrival != k->lastArrival || c.recent != k->recent) {
        return "a connection of cell " + e.name;
      }
      k = k->next;
    }
  }
  return "";
}

int runReference(const Settings& s, const Net& loaded, const EngineRun& engine,
                 std::size_t engineSteps) {
  // Built from the net as loaded, not from engine.net, which has already been stepped.
  reference::World world(loaded);
  world.optionP = s.transport;
  const auto stimuli = readStimuli(s.inputFile);
  // The same cap of 5 that main applies to the engine under --check, so that the step totals can
  // match.
  const int warmup = std::min(s.warmup, 5);
  const std::vector<double> ms = timeReference(world, stimuli, warmup, s.referenceSteps);
  report("reference", ms, -1.0);
  if (!s.check) return 0;
  // States are comparable only after equally many steps, warmup included. The sum is made in 64
  // bits so that it cannot overflow an int.
  if (static_cast<std::size_t>(std::int64_t{warmup} + s.referenceSteps) != engineSteps) {
    std::fprintf(stderr, "engine_bench: --check needs as many reference steps as engine steps\n");
    return 2;
  }
  const std::string where = difference(engine.net, world, engine.random.seed());
  // The joined string is a temporary that lives until printf returns, so its c_str() stays valid
  // for the call.
  std::printf("check %s\n", where.empty() ? "identical" : ("differs at " + where).c_str());
  return where.empty() ? 0 : 1;
}

int runDisplay(const Settings& s) {
  // Declared before the canvas that is given it, so it is destroyed after it.
  const std::unique_ptr<Font> font = loadFont();
  Canvas canvas(1280, 1024, *font);
  Simulation sim;
  sim.replaceNet(load(s));
  Options options;
  options.transport = s.transport;
  options.netView = s.display == "v";
  options.netViewWeights = s.display == "V";
  StepDisplay display(options, Edition::full(), canvas);
  display.netLoaded(sim.net);
  if (sim.input.openInput(s.inputFile, Edition::full())) return 1;
  // The first drawing of the net happens before the clock starts and is not part of any step time.
  if (options.drawsNet()) display.drawInitialView(sim.net);
  std::vector<double> ms;
  for (int i = 0; i < s.warmup + s.steps; ++i) {
    const auto start = Clock::now();
    if (runStep(sim, display, options, Edition::full())) return 1;
    if (i >= s.warmup) ms.push_back(millisecondsSince(start));
  }
  report(options.netView          ? "display_v"
         : options.netViewWeights ? "display_V"
                                  : "display_table",
         ms, -1.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Settings s = readSettings(argc, argv);
  if (!s.display.empty()) return runDisplay(s);

  const Net loaded = load(s);
  EngineRun engine{loaded, s.threads};
  engine.options.transport = s.transport;
  if (engine.input.openInput(s.inputFile, Edition::full())) return 1;
  double firedShare = 0.0;
  // Under --check the engine takes the reference's step count and --steps is ignored: --warmup=20
  // --reference=50 gives 5 + 50 = 55 steps on both sides.
  const int engineWarmup = s.check ? std::min(s.warmup, 5) : s.warmup;
  const int engineSteps = s.check ? s.referenceSteps : s.steps;
  const std::vector<double> ms = timeEngine(engine, engineWarmup, engineSteps, firedShare);
  report("engine", ms, firedShare);
  if (s.referenceSteps <= 0) return 0;
  return runReference(s, loaded, engine,
                      static_cast<std::size_t>(std::int64_t{engineWarmup} + engineSteps));
}
