// The learning parameters of connections, each distinct set kept once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zellnetz {

// What a connection's learning and per-step weight change read besides its
// weight and arrival step. Nets set these for the whole file or for many
// connections alike, so a net keeps each distinct set once and every
// connection names its set by index.
struct LearningRule {
  double weightFactor;
  double maxWeight;
  double learnIncrement;
  std::int32_t window;
};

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
  struct Bits {
    std::uint64_t weightFactor;
    std::uint64_t maxWeight;
    std::uint64_t learnIncrement;
    std::uint32_t window;
    bool operator==(const Bits&) const = default;
  };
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
