// The pause between the steps of a run until stop, changed by "+" and "-".
#pragma once

#include <array>
#include <cstddef>

namespace zellnetz {

// The pauses a user can choose, in milliseconds; the first (none) is the
// pace at start, so a run goes as fast as the steps allow.
inline constexpr std::array<int, 11> kPacePauses{0, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

class RunPace {
 public:
  // One pause longer ("+") or shorter ("-"); the ends stay where they are.
  void longer() {
    if (index_ + 1 < kPacePauses.size()) ++index_;
  }
  void shorter() {
    if (index_ > 0) --index_;
  }
  int pauseMs() const { return kPacePauses[index_]; }
  // Starts at the longest pause that is not longer than `milliseconds`.
  void startAt(int milliseconds) {
    index_ = 0;
    while (index_ + 1 < kPacePauses.size() && kPacePauses[index_ + 1] <= milliseconds) ++index_;
  }

 private:
  std::size_t index_ = 0;
};

}  // namespace zellnetz
