// The table of distinct learning rules, each kept once.
#include "net/learning_rules.h"

#include <bit>
#include <cassert>
#include <limits>
#include <utility>

#include "net/hash_constants.h"

namespace zellnetz {

// Numbers distinct rules by their raw bits: a repeat of the previous call's rule is answered at
// once, others go through a hash map to their position in rules_.
LearningRuleTable::Bits LearningRuleTable::bitsOf(const LearningRule& rule) {
  return {
      std::bit_cast<std::uint64_t>(rule.weightFactor), std::bit_cast<std::uint64_t>(rule.maxWeight),
      std::bit_cast<std::uint64_t>(rule.learnIncrement), static_cast<std::uint32_t>(rule.window)};
}

std::size_t LearningRuleTable::BitsHash::operator()(const Bits& bits) const noexcept {
  std::uint64_t h = 0;
  // Multiplying carries bits only upwards, so the shift first brings high ones back down.
  for (const std::uint64_t field : bits) h = (h ^ (h >> 29) ^ field) * kSplitMixMultiplier;
  h *= kGoldenRatioMultiplier;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

std::uint32_t LearningRuleTable::indexOf(const LearningRule& rule) {
  const Bits bits = bitsOf(rule);
  // Before the first call the zeroed lastBits_ would match a rule of all zero bits.
  if (lastIndex_ != UINT32_MAX && bits == lastBits_) return lastIndex_;
  // The size before the push is the new rule's position: 0, then 1.
  const auto [it, added] = indices_.try_emplace(bits, static_cast<std::uint32_t>(rules_.size()));
  if (added) {
    assert(rules_.size() < std::numeric_limits<std::uint32_t>::max());
    rules_.push_back(rule);
  }
  lastBits_ = bits;
  lastIndex_ = it->second;
  return lastIndex_;
}

}  // namespace zellnetz
