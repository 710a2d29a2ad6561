// The engine's threads: a pool that lives as long as the simulation and runs one piece of work per
// part.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zellnetz {

// `count` parts, part 0 on the calling thread and one worker thread for each
// of the others. run() hands every part the same work and returns when all
// parts are done; workers sleep on a condition variable in between, so no
// thread starts per step.
class EngineThreads {
 public:
  explicit EngineThreads(unsigned count = 1);
  ~EngineThreads();
  EngineThreads(const EngineThreads&) = delete;
  EngineThreads& operator=(const EngineThreads&) = delete;

  unsigned count() const { return static_cast<unsigned>(workers_.size()) + 1; }

  // Calls work(part) for every part in 0 … count() - 1, at once.
  template <class Work>
  void run(Work& work) {
    runParts([](void* context, unsigned part) { (*static_cast<Work*>(context))(part); }, &work);
  }

  // The default: the machine's hardware threads, at most 8.
  static unsigned machineDefault();

 private:
  using PartFunction = void (*)(void*, unsigned);
  void runParts(PartFunction function, void* context);
  void serve(unsigned part);

  std::vector<std::thread> workers_;
  // Guarded by mutex_: the work of the current round, its number, the
  // workers still at it, and whether the pool is closing.
  std::mutex mutex_;
  std::condition_variable roundStarted_;
  std::condition_variable roundDone_;
  PartFunction function_ = nullptr;
  void* context_ = nullptr;
  std::uint64_t round_ = 0;
  unsigned pending_ = 0;
  bool stopping_ = false;
};

}  // namespace zellnetz
