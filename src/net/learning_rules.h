// The learning parameters of connections, each distinct set kept once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "net/records.h"

namespace zellnetz {

// The distinct learning rules of a net, in the order first seen. Rules are
// told apart by their bits, so 0.0 and -0.0, and different not-a-number
// values, stay distinct.
class LearningRuleTable {
 public:
  // The index of `rule`, added when it is new.
  std::uint32_t indexOf(const LearningRule& rule);

  const std::vector<LearningRule>& rules() const { return rules_; }
  std::vector<LearningRule> take() { return std::move(rules_); }

 private:
  // The bits of each field of a rule, in the order of LearningRule.
  using Bits = std::array<std::uint64_t, 4>;
  struct BitsHash {
    std::size_t operator()(const Bits& bits) const noexcept;
  };
  static Bits bitsOf(const LearningRule& rule);

  std::vector<LearningRule> rules_;
  std::unordered_map<Bits, std::uint32_t, BitsHash> indices_;
  // Neighbouring connections mostly share their rule: the last answer is
  // tried before the table.
  Bits lastBits_{};
  std::uint32_t lastIndex_ = UINT32_MAX;
};

}  // namespace zellnetz
