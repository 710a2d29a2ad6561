// The per-step weight factors, kept in stretches that share one factor.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zellnetz {

// The part of the per-step weight change that needs nothing but the weight
// and its factor: w = w × factor. Connections are added in ascending index
// order; contiguous ones form stretches, and a stretch whose factors are all
// the same bits keeps one factor instead of a copy per connection (a factor
// set once for the whole file is the common case). apply() then streams over
// the weights with as little else to read as possible.
class WeightScaling {
 public:
  void add(std::uint32_t connection, double factor);

  // Every added weight multiplied once by its factor. The order in which the
  // weights are taken does not matter: each product involves only its own
  // weight and factor.
  void apply(std::span<double> weights) const;
  // The same for the connections first … end - 1 alone.
  void apply(std::span<double> weights, std::uint32_t first, std::uint32_t end) const;

  bool empty() const { return stretches_.empty(); }

 private:
  // The factorsAt of a stretch whose connections all share Stretch::factor.
  static constexpr std::uint32_t kSharedFactor = UINT32_MAX;

  struct Stretch {
    std::uint32_t begin;
    std::uint32_t end;
    std::uint32_t factorsAt;  // into factors_, or kSharedFactor
    double factor;            // the factor of all, where factorsAt is kSharedFactor
  };

  void spreadFactor(Stretch& stretch);

  std::vector<Stretch> stretches_;
  std::vector<double> factors_;
};

}  // namespace zellnetz
