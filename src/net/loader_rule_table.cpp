// The loader's learning rules: changes of one field, remembered once each.
#include "net/loader_rule_table.h"

#include <bit>

#include "net/hash_constants.h"

namespace zellnetz {

namespace {

// Numbers the learning rules that arise while a net is loaded and caches the steps from one rule
// to the next. withField and withDefaults first look in the one slot their change hashes to; on a
// miss they rebuild the rule in a scratch connection, number it and overwrite the slot. A
// collision therefore costs a recomputation, not a wrong number.
Connection withRule(const LearningRule& rule, double initialWeight) {
  Connection connection;
  connection.weight = connection.initialWeight = initialWeight;
  connection.rule = rule;
  return connection;
}

}  // namespace

LoaderRuleTable::LoaderRuleTable()
    : changes_(std::size_t{1} << kChangeBits, Change{0, kNoChange, 0, 0}) {
  // Entered before other rules so that it gets number 0, the value of kUnsetRule.
  const Connection unset;
  indexOf(unset);
}

std::uint32_t LoaderRuleTable::indexOf(const Connection& connection) {
  return rules_.indexOf(connection.rule);
}

LoaderRuleTable::Change& LoaderRuleTable::changeSlot(std::uint32_t from, std::uint32_t what,
                                                     std::uint64_t valueBits) {
  std::uint64_t h = (from + (std::uint64_t{what} << 32)) * kGoldenRatioMultiplier;
  h = (h ^ valueBits) * kSplitMixMultiplier;
  // The top 12 bits give a slot from 0 to 4095.
  return changes_[static_cast<std::size_t>(h >> (64 - kChangeBits))];
}

bool LoaderRuleTable::isUnset(std::uint32_t index, const ConnectionFieldRow& field) const {
  return field.isUnset(withRule(rule(index), kUnsetReal));
}

std::uint32_t LoaderRuleTable::withField(std::uint32_t index, const ConnectionFieldRow& field,
                                         double value) {
  const auto what = static_cast<std::uint32_t>(fieldIndex(field));
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Change& change = changeSlot(index, what, bits);
  // All three parts are compared because different changes can share a slot.
  if (change.what == what && change.from == index && change.valueBits == bits) return change.to;
  Connection connection = withRule(rule(index), kUnsetReal);
  field.store(connection, value);
  const std::uint32_t to = indexOf(connection);
  change = Change{index, what, bits, to};
  return to;
}

std::uint32_t LoaderRuleTable::withDefaults(std::uint32_t index, double initialWeight) {
  // The weight belongs to the key because an unset maximum weight is filled from it: 2.5 and 3.0
  // lead to different rules.
  const auto bits = std::bit_cast<std::uint64_t>(initialWeight);
  Change& change = changeSlot(index, kDefaults, bits);
  if (change.what == kDefaults && change.from == index && change.valueBits == bits) {
    return change.to;
  }
  Connection connection = withRule(rule(index), initialWeight);
  applyConnectionDefaults(connection);
  const std::uint32_t to = indexOf(connection);
  change = Change{index, kDefaults, bits, to};
  return to;
}

}  // namespace zellnetz
