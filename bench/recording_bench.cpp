// Times what the CSV recordings add to a step: each step runs the engine's
// phases as runStep calls them, then the spike recording and the potential
// recording, each timed on its own. Prints one line per part:
//
//   <what> median_ms=M share_of_engine=S steps=N fired_per_step=F
//
//   recording_bench NET INPUT DIR [--steps=N] [--warmup=W]
//
// The recordings are written to DIR/spikes.csv and DIR/potentials.csv.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/options.h"
#include "base/text_sink.h"
#include "engine/cell_update.h"
#include "engine/simulation.h"
#include "engine/spike_transport.h"
#include "net/loader.h"
#include "outputs/potential_recording.h"
#include "outputs/spike_recording.h"

namespace {

using namespace zellnetz;
using Clock = std::chrono::steady_clock;

// The whole text has to be one decimal int: an empty value, "12x" or a number too large for int
// ends the program with status 2. A minus sign is accepted.
int toInt(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    std::fprintf(stderr, "recording_bench: not a number: %.*s\n", static_cast<int>(text.size()),
                 text.data());
    std::exit(2);
  }
  return value;
}

// Does not return, so callers go on without an else branch; main dereferences the two recordings
// on that ground.
void fail(const char* what) {
  std::fprintf(stderr, "recording_bench: %s\n", what);
  std::exit(1);
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's samples in step order. An even count gives the
// upper of the two middle values, not their mean: for 4, 1, 3, 2 it is index 2, which holds 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The three vectors grow together, one entry per measured step, so their sizes agree; fired is the
// sum over those same steps.
struct Timings {
  std::vector<double> engine;
  std::vector<double> spikes;
  std::vector<double> potentials;
  std::size_t fired = 0;
};

// The phases of a step without the display, as runStep orders them.
void engineStep(Simulation& sim) {
  updateCells(sim.net, sim.schedule, sim.timeStep, sim.report);
  // A true result ends the program. stopFlag is only handed over: the loop in main runs its full
  // count whatever the input sets.
  if (sim.input.readInputRecords(sim.net, sim.timeStep, sim.stopFlag)) fail("input file error");
  deliverSpikes(sim.net, {sim.timeStep, 100, Edition::full().resetsPlasticityOnArrival},
                sim.random);
}

void report(const char* what, const std::vector<double>& ms, double engineMs, double fired) {
  const double m = median(ms);
  // A part with a median of 0.5 ms beside an engine median of 2 ms prints 0.2500. An engine median
  // of 0 prints a share of 0 instead of dividing by it.
  std::printf("%s median_ms=%.4f share_of_engine=%.4f steps=%zu fired_per_step=%.1f\n", what, m,
              engineMs > 0 ? m / engineMs : 0.0, ms.size(), fired);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: recording_bench NET INPUT DIR [--steps=N] [--warmup=W]\n");
    return 2;
  }
  int steps = 100;
  int warmup = 10;
  for (int i = 4; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--steps=")) {
      steps = toInt(arg.substr(8));
    } else if (arg.starts_with("--warmup=")) {
      warmup = toInt(arg.substr(9));
    } else {
      fail("unknown argument");
    }
  }
  Options options;
  options.netFile = argv[1];
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, Edition::full(), protocol);
  if (outcome.error || outcome.netError) fail("the net does not load cleanly");
  Simulation sim;
  sim.replaceNet(std::move(outcome.net));
  if (sim.input.openInput(argv[2], Edition::full())) fail("cannot open the input file");

  const std::string dir = argv[3];
  auto spikes = SpikeRecording::start(dir + "/spikes.csv");
  auto potentials = PotentialRecording::start(dir + "/potentials.csv");
  if (!spikes || !potentials) fail("cannot create the recordings");

  Timings t;
  for (int i = 0; i < warmup + steps; ++i) {
    auto start = Clock::now();
    engineStep(sim);
    const double engineMs = millisecondsSince(start);
    start = Clock::now();
    // Both recordings must run before timeStep goes up, so that they get the number of the step
    // the engine has just run.
    if (spikes->recordStep(sim.net, sim.timeStep, sim.report.fired)) fail("spike write failed");
    const double spikeMs = millisecondsSince(start);
    start = Clock::now();
    if (potentials->recordStep(sim.net, sim.timeStep)) fail("potential write failed");
    const double potentialMs = millisecondsSince(start);
    ++sim.timeStep;
    // Warm-up steps run and are recorded like the others; only their times and firings are
    // dropped. With the defaults 110 steps run and the last 100 count.
    if (i < warmup) continue;
    t.engine.push_back(engineMs);
    t.spikes.push_back(spikeMs);
    t.potentials.push_back(potentialMs);
    t.fired += sim.report.fired.size();
  }
  // Closing happens after the loop, so its cost is in none of the printed times.
  if (spikes->finish() || potentials->finish(sim.net)) fail("closing the recordings failed");
  const double engineMs = median(t.engine);
  const double fired = static_cast<double>(t.fired) / steps;
  report("engine", t.engine, engineMs, fired);
  report("spikes", t.spikes, engineMs, fired);
  report("potentials", t.potentials, engineMs, fired);
  return 0;
}
