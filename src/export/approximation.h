// The kinds of net features that the exported point-neuron model cannot
// express, with the count of each and the report on standard error.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zellnetz {

enum class Approximation {
  Learning,          // a weight that learning or its upper bound can change
  WeightFactor,      // a per-step weight factor other than 1
  RandomTransport,   // option p below 99 delays spikes at random
  ReplacedSpike,     // the sender can fire again before a spike arrives
  Decay,             // decay factor below 0 or above 1
  Threshold,         // threshold 0 or below
  RefractoryPeriod,  // refractory period below 0
  MissingTarget,     // connection to a cell that does not exist
};
inline constexpr std::size_t kApproximationKinds = 8;

// How many cells or connections of each kind were exported approximately,
// and how many connections were left out because they never deliver.
class ApproximationCounts {
 public:
  void add(Approximation kind, std::int64_t count = 1) {
    counts_[static_cast<std::size_t>(kind)] += count;
  }
  std::int64_t count(Approximation kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  bool any() const;

  void addSilentConnection() { ++silentConnections_; }
  std::int64_t silentConnections() const { return silentConnections_; }

  // The report's lines, German, one per kind that occurred; empty if none.
  std::string report() const;

 private:
  std::array<std::int64_t, kApproximationKinds> counts_{};
  std::int64_t silentConnections_ = 0;
};

}  // namespace zellnetz
