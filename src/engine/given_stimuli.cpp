// Applying the stimuli given while the net runs, as input records of their step.
#include "engine/given_stimuli.h"

#include <algorithm>

namespace zellnetz {

namespace {

constexpr double kStimulus = 10.0;  // a stimulated cell stands this far above its threshold

}  // namespace

bool stimulateCell(Net& net, std::string_view name) {
  const std::int32_t index = net.findCell(name);
  if (index == kNoCell) return false;
  Cell& cell = net.cells()[static_cast<std::size_t>(index)];
  cell.potential = cell.threshold + kStimulus;
  return true;
}

void GivenStimuli::give(std::string name, std::int32_t step) {
  given_.push_back({std::move(name), step});
}

void GivenStimuli::applyDue(Net& net, std::int32_t step) {
  // Stimuli are given for the next step only, so those waiting are in step
  // order.
  while (firstWaiting_ < given_.size() && given_[firstWaiting_].step <= step) {
    if (given_[firstWaiting_].step == step) stimulateCell(net, given_[firstWaiting_].name);
    ++firstWaiting_;
  }
}

bool GivenStimuli::waiting(std::string_view name, std::int32_t step) const {
  return std::any_of(
      given_.begin() + static_cast<std::ptrdiff_t>(firstWaiting_), given_.end(),
      [&](const InputRecord& record) { return record.step == step && record.name == name; });
}

void GivenStimuli::clear() {
  given_.clear();
  firstWaiting_ = 0;
}

}  // namespace zellnetz
