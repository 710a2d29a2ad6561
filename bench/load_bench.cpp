// Loads a net description file and reports the load time, the resident
// memory the loaded net holds per connection, and the time `wc -l` takes to
// read the same file (the yardstick for the load time).
//
//   load_bench FILE [basic]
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

#include "net/edition.h"
#include "net/loader.h"
#include "net/text_sink.h"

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

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: load_bench FILE [basic]\n"
      "Loads the net FILE and prints the load time, the resident bytes per\n"
      "connection and the time of `wc -l` on the same file.\n";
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

  Options options;
  options.netFile = file;
  StringSink protocol;
  const long residentBefore = residentBytes();
  const double cpuBefore = cpuSeconds(RUSAGE_SELF);
  const auto start = Clock::now();
  LoadOutcome outcome = loadNet(options, edition, protocol);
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
  // Processor time as well as wall-clock time: on a busy machine the wall
  // clock measures the other processes too.
  std::printf("load             %.3f s wall, %.3f s cpu\n", load.wall, load.cpu);
  std::printf("wc -l            %.3f s wall, %.3f s cpu\n", wc.wall, wc.cpu);
  if (wc.wall > 0) std::printf("load / wc -l     %.1f wall\n", load.wall / wc.wall);
  if (wc.cpu > 0) std::printf("load / wc -l     %.1f cpu\n", load.cpu / wc.cpu);
  if (connections > 0) {
    std::printf(
        "resident/conn    %.1f bytes\n",
        static_cast<double>(residentAfter - residentBefore) / static_cast<double>(connections));
  }
  return 0;
}
