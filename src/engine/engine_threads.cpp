// The engine's thread pool: rounds of work announced under one mutex.
#include "engine/engine_threads.h"

#include <algorithm>

namespace zellnetz {

EngineThreads::EngineThreads(unsigned count) {
  // The caller runs part 0, so a count of 4 starts three workers; raising 0 to 1 first keeps the
  // unsigned subtraction from wrapping.
  const unsigned workers = std::max(count, 1u) - 1;
  workers_.reserve(workers);
  for (unsigned part = 1; part <= workers; ++part) {
    workers_.emplace_back([this, part] { serve(part); });
  }
}

EngineThreads::~EngineThreads() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  roundStarted_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

unsigned EngineThreads::machineDefault() {
  const unsigned hardware = std::thread::hardware_concurrency();
  // The library may report 0 when the number is unknown, which becomes 1 here.
  return std::clamp(hardware, 1u, 8u);
}

void EngineThreads::runParts(PartFunction function, void* context) {
  if (workers_.empty()) {
    function(context, 0);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    function_ = function;
    context_ = context;
    pending_ = static_cast<unsigned>(workers_.size());
    ++round_;
  }
  roundStarted_.notify_all();
  // Runs with the mutex released, so that the workers can fetch their work meanwhile.
  function(context, 0);
  std::unique_lock lock(mutex_);
  // `context` points to the caller's work object, so returning before every worker is done would
  // leave them a dangling pointer.
  roundDone_.wait(lock, [this] { return pending_ == 0; });
}

void EngineThreads::serve(unsigned part) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Comparing round numbers lets a worker that reaches this wait after the announcement still
    // take the round: `round_` is 1, `seen` is 0.
    roundStarted_.wait(lock, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    const PartFunction function = function_;
    void* const context = context_;
    lock.unlock();
    function(context, part);
    lock.lock();
    if (--pending_ == 0) roundDone_.notify_one();
  }
}

}  // namespace zellnetz
