// The learning rules of connections while a net is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/learning_rules.h"
#include "net/net_format.h"

namespace zellnetz {

// While a net is read, every connection names its learning rule (the
// fields of LearningRule) by number. A parameter line that sets one field of
// a connection turns its rule into another one; the table numbers each
// distinct rule once and remembers recent changes, so that a file that gives
// many connections the same parameters costs a short look-up per line.
class LoaderRuleTable {
 public:
  // The rule with every field unset.
  static constexpr std::uint32_t kUnsetRule = 0;

  LoaderRuleTable();

  const LearningRule& rule(std::uint32_t index) const { return rules_.rules()[index]; }
  std::size_t size() const { return rules_.rules().size(); }

  // The field of a learning rule is unset.
  bool isUnset(std::uint32_t index, const ConnectionFieldRow& field) const;
  // Rule `index` with `value` stored in `field`.
  std::uint32_t withField(std::uint32_t index, const ConnectionFieldRow& field, double value);
  // Rule `index` with the loading defaults applied, for a connection whose
  // initial weight is `initialWeight`.
  std::uint32_t withDefaults(std::uint32_t index, double initialWeight);

 private:
  struct Change {
    std::uint32_t from;
    std::uint32_t what;  // field index, or kDefaults; kNoChange marks an empty entry
    std::uint64_t valueBits;
    std::uint32_t to;
  };
  static constexpr std::uint32_t kDefaults = 0xFFFF'FFFEu;
  static constexpr std::uint32_t kNoChange = 0xFFFF'FFFFu;
  static constexpr int kChangeBits = 12;

  Change& changeSlot(std::uint32_t from, std::uint32_t what, std::uint64_t valueBits);
  std::uint32_t indexOf(const Connection& connection);

  LearningRuleTable rules_;
  std::vector<Change> changes_;
};

// The learning fields of a connection are those that parameter lines set
// for single connections; the file-wide ones (weight, delay) are not.
inline bool isLearningField(const ConnectionFieldRow& field) { return !field.fileWide; }

}  // namespace zellnetz
