// Stimuli given while the net runs (a Shift+click, a script), each an input record of the next
// step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/input_record.h"
#include "net/net.h"

namespace zellnetz {

// Sets the potential of the cell named `name` (found as the input file
// finds it) to its threshold + 10, as an input record does; false when no
// cell has that name.
bool stimulateCell(Net& net, std::string_view name);

// The stimuli given during a run. Each is applied at the input phase of the
// step it names, after the input file's records of that step, exactly as a
// record of the input file would be; all stay listed as the run's records.
class GivenStimuli {
 public:
  // `name` is stimulated at the input phase of step `step`.
  void give(std::string name, std::int32_t step);
  // Applies the stimuli given for `step`; those of earlier steps (none
  // while steps only go on) are dropped unapplied.
  void applyDue(Net& net, std::int32_t step);
  // Every stimulus given since the last start, in the order given.
  const std::vector<InputRecord>& given() const { return given_; }
  // Whether `name` waits for the input phase of `step`.
  bool waiting(std::string_view name, std::int32_t step) const;
  // A new start: nothing waits, nothing was given.
  void clear();

 private:
  std::vector<InputRecord> given_;
  std::size_t firstWaiting_ = 0;  // given_ before it are applied or dropped
};

}  // namespace zellnetz
