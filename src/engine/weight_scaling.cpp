// Multiplying weights by their per-step factors, in stretches of shared factors.
#include "engine/weight_scaling.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace zellnetz {

namespace {

// Shorter stretches of one factor are not worth a stretch of their own.
constexpr std::uint32_t kShortestShared = 8;

// Bits, not values: 0.0 and -0.0 give products of different signs, and a
// not-a-number factor equals nothing.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

void WeightScaling::spreadFactor(Stretch& stretch) {
  stretch.factorsAt = static_cast<std::uint32_t>(factors_.size());
  factors_.insert(factors_.end(), stretch.end - stretch.begin, stretch.factor);
}

void WeightScaling::add(std::uint32_t connection, double factor) {
  assert(stretches_.empty() || connection >= stretches_.back().end);
  if (!stretches_.empty() && stretches_.back().end == connection) {
    Stretch& last = stretches_.back();
    if (last.factorsAt != kSharedFactor) {
      factors_.push_back(factor);
      ++last.end;
      return;
    }
    if (sameBits(last.factor, factor)) {
      ++last.end;
      return;
    }
    if (last.end - last.begin < kShortestShared) {
      spreadFactor(last);
      factors_.push_back(factor);
      ++last.end;
      return;
    }
  }
  stretches_.push_back({connection, connection + 1, kSharedFactor, factor});
}

void WeightScaling::apply(std::span<double> weights) const {
  apply(weights, 0, static_cast<std::uint32_t>(weights.size()));
}

void WeightScaling::apply(std::span<double> weights, std::uint32_t first, std::uint32_t end) const {
  auto stretch = std::partition_point(stretches_.begin(), stretches_.end(),
                                      [first](const Stretch& s) { return s.end <= first; });
  for (; stretch != stretches_.end() && stretch->begin < end; ++stretch) {
    assert(stretch->end <= weights.size());
    const std::uint32_t begin = std::max(stretch->begin, first);
    const std::uint32_t count = std::min(stretch->end, end) - begin;
    double* const w = weights.data() + begin;
    // One multiply per weight, with nothing fused into it.
    if (stretch->factorsAt == kSharedFactor) {
      const double factor = stretch->factor;
      for (std::uint32_t i = 0; i < count; ++i) w[i] = w[i] * factor;
    } else {
      const double* const f = factors_.data() + stretch->factorsAt + (begin - stretch->begin);
      for (std::uint32_t i = 0; i < count; ++i) w[i] = w[i] * f[i];
    }
  }
}

}  // namespace zellnetz
