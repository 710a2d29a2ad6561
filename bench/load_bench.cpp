// Loads a net description file and reports the load time, the resident
// memory the loaded net holds per connection, and the time `wc -l` takes to
// read the same file (the yardstick for the load time).
//
//   load_bench FILE [basic] [--digest|--check]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "base/edition.h"
#include "base/text_sink.h"
#include "net/loader.h"
#include "shell/check/net_check.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

struct Timing {
  double wall = -1.0;
  double cpu = -1.0;
};

// Runs `wc -l FILE` with its output thrown away; the time it took (wall
// clock and processor), negative when it could not run. The file name is
// passed as one argument, never through a shell.
Timing timeWordCount(const std::string& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "wc";
  std::string option = "-l";
  std::string name = file;
  char* args[] = {program.data(), option.data(), name.data(), nullptr};
  const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
  const auto start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "wc", &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};
  }
  return {secondsSince(start), cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
}

std::uint64_t textDigest(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

// A hash of everything the loaded net holds, to tell whether two builds of
// the loader load a file alike.
std::uint64_t netDigest(const zellnetz::Net& net) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  };
  auto mixValue = [&mix](const auto& value) { mix(&value, sizeof value); };
  for (const zellnetz::Cell& cell : net.cells()) {
    mix(cell.name.data(), cell.name.size());
    for (double v : {cell.potential, cell.threshold, cell.plasticity, cell.plasticityBase,
                     cell.plasticityStep, cell.decay, cell.plasticityRate}) {
      mixValue(v);
    }
    for (std::int32_t v : {cell.refractoryCount, cell.refractoryPeriod, cell.row, cell.col}) {
      mixValue(v);
    }
  }
  for (std::size_t c = 0; c <= net.cellCount(); ++c) mixValue(net.firstOutput(c));
  for (const zellnetz::LearningRule& rule : net.learningRules()) {
    for (double v : {rule.weightFactor, rule.maxWeight, rule.learnIncrement}) mixValue(v);
    mixValue(rule.window);
  }
  for (std::uint32_t k = 0; k < net.connectionCount(); ++k) {
    mixValue(net.target(k));
    mixValue(net.delay(k));
    mixValue(net.initialWeight(k));
    mixValue(net.weight(k));
    mixValue(net.arrivalRecords()[k].lastArrival);
    mixValue(net.arrivalRecords()[k].learningRule);
    mixValue(net.recent(k));
    mixValue(net.transit(k));
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: load_bench FILE [basic] [--digest|--check]\n"
      "Loads the net FILE and prints the load time, the resident bytes per\n"
      "connection and the time of `wc -l` on the same file; --digest adds a\n"
      "hash of everything the loaded net holds; --check loads as the program\n"
      "does, with the file check watching, and counts its warnings.\n";
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  using namespace zellnetz;
  const std::string file = argv[1];
  const Edition& edition =
      argc > 2 && std::string_view(argv[2]) == "basic" ? Edition::basic() : Edition::full();

  // Once to bring the file into the page cache, then the measured run.
  timeWordCount(file);
  const Timing wc = timeWordCount(file);

  const bool digest = argc > 2 && std::string_view(argv[argc - 1]) == "--digest";
  const bool check = argc > 2 && std::string_view(argv[argc - 1]) == "--check";
  Options options;
  options.netFile = file;
  StringSink protocol;
  NetFileCheck watching;
  const long residentBefore = residentBytes();
  const double cpuBefore = cpuSeconds(RUSAGE_SELF);
  const auto start = Clock::now();
  LoadOutcome outcome = loadNet(options, edition, protocol, check ? &watching : nullptr);
  std::size_t warnings = 0;
  if (check) warnings = netFileWarnings(watching, outcome, file, edition).size();
  const Timing load{secondsSince(start), cpuSeconds(RUSAGE_SELF) - cpuBefore};
  const long residentAfter = residentBytes();

  if (outcome.error) {
    std::fprintf(stderr, "%s: %s\n", outcome.error->fileName.c_str(),
                 outcome.error->text().c_str());
    return 1;
  }
  const auto connections = outcome.net.connectionCount();
  std::printf("cells            %zu\n", outcome.net.cellCount());
  std::printf("connections      %zu\n", connections);
  std::printf("missing targets  %s\n", outcome.netError ? "yes" : "no");
  if (check) std::printf("warnings         %zu\n", warnings);
  // Processor time as well as wall-clock time: on a busy machine the wall
  // clock measures the other processes too.
  std::printf("load             %.3f s wall, %.3f s cpu\n", load.wall, load.cpu);
  std::printf("wc -l            %.3f s wall, %.3f s cpu\n", wc.wall, wc.cpu);
  if (wc.wall > 0) std::printf("load / wc -l     %.1f wall\n", load.wall / wc.wall);
  if (wc.cpu > 0) std::printf("load / wc -l     %.1f cpu\n", load.cpu / wc.cpu);
  if (digest) {
    std::printf("digest           %016llx\n",
                static_cast<unsigned long long>(netDigest(outcome.net)));
    std::printf("protocol         %016llx\n",
                static_cast<unsigned long long>(textDigest(protocol.text())));
  }
  if (connections > 0) {
    std::printf(
        "resident/conn    %.1f bytes\n",
        static_cast<double>(residentAfter - residentBefore) / static_cast<double>(connections));
  }
  return 0;
}
