// The firings and chosen potentials of the last steps, kept within a budget for the plots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/net.h"

namespace zellnetz {

// How much the plots keep: the last `maxSteps` steps, and no more firings
// than `maxSpikeBytes` hold (4 bytes a firing), whichever limit comes first.
// A net whose one step can fire more cells than that keeps at least one step.
struct PlotBudget {
  std::uint64_t maxSteps = 100'000;
  std::uint64_t maxSpikeBytes = std::uint64_t{64} << 20;
};

// The most potential traces the plots follow at once.
inline constexpr std::size_t kMaxTraces = 8;

// One cell whose potential the plots follow.
struct TraceCell {
  std::uint32_t cell;  // list index
  std::string name;
  double threshold;
  std::uint64_t firstSeq;  // the first step recorded for it
};

// The firings of a held step: up to two pieces of the ring, in walk order.
struct StepFirings {
  std::span<const std::uint32_t> first;
  std::span<const std::uint32_t> second;

  std::size_t size() const { return first.size() + second.size(); }
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const std::uint32_t cell : first) visit(cell);
    for (const std::uint32_t cell : second) visit(cell);
  }
};

// Steps are counted from the last reset as sequence numbers 0, 1, …; the
// history holds the steps beginSeq() … endSeq() - 1 and drops the oldest
// ones when a new step would pass the budget. The step number that the
// program showed for a step is stepNumber(seq).
class PlotHistory {
 public:
  explicit PlotHistory(PlotBudget budget = {});

  // A net was (re)loaded: everything held goes; the chosen cells stay
  // chosen where the new net has a cell of the same name.
  void reset(const Net& net, std::int64_t firstStepNumber);
  // After a completed step: the cells that fired (list indices in walk
  // order) and the chosen cells' potentials.
  void recordStep(const Net& net, std::span<const std::uint32_t> fired);

  std::size_t cellCount() const { return cellCount_; }
  std::uint64_t beginSeq() const { return beginSeq_; }
  std::uint64_t endSeq() const { return endSeq_; }
  std::uint64_t heldSteps() const { return endSeq_ - beginSeq_; }
  // Steps dropped for the budget since the last reset.
  std::uint64_t droppedSteps() const { return beginSeq_; }
  std::int64_t stepNumber(std::uint64_t seq) const {
    return firstStepNumber_ + static_cast<std::int64_t>(seq);
  }
  // Counts every reset, so a drawing can tell that its data went.
  std::uint64_t generation() const { return generation_; }

  // A held step (beginSeq() <= seq < endSeq()).
  StepFirings firings(std::uint64_t seq) const;
  std::uint32_t firedCount(std::uint64_t seq) const {
    return static_cast<std::uint32_t>(offsetOf(seq + 1) - offsetOf(seq));
  }
  // Firings held now, for the budget's sake.
  std::uint64_t heldFirings() const { return offsetOf(endSeq_) - offsetOf(beginSeq_); }

  // Adds the cell to the traces; false when it is followed already, the
  // traces are full or the index lies outside the net. Its values start
  // with the next step.
  bool addTrace(const Net& net, std::uint32_t cell);
  void removeTrace(std::uint32_t cell);
  void clearTraces() { traces_.clear(); }
  const std::vector<TraceCell>& traces() const { return traces_; }
  // The potential of trace `trace` after step `seq`; NaN for a step before
  // the cell was chosen.
  float traceValue(std::size_t trace, std::uint64_t seq) const;

 private:
  std::uint64_t offsetOf(std::uint64_t seq) const { return offsets_[seq % offsets_.size()]; }
  void dropOldest();
  // Room in the ring for `count` more firings, the oldest steps dropped as needed.
  void makeRoom(std::uint64_t count);
  void growRing(std::uint64_t needed);

  PlotBudget budget_;
  std::size_t cellCount_ = 0;
  std::int64_t firstStepNumber_ = 0;
  std::uint64_t beginSeq_ = 0;
  std::uint64_t endSeq_ = 0;
  std::uint64_t generation_ = 0;
  // Firings by absolute position; position p lies at ring_[p % ring_.size()].
  std::vector<std::uint32_t> ring_;
  // The most firings the ring may hold: the budget's, or one step of every cell.
  std::uint64_t ringLimit_ = 0;
  // offsets_[seq % size]: the position of the first firing of step seq;
  // one more entry than steps, for the end of the newest.
  std::vector<std::uint64_t> offsets_;
  std::vector<TraceCell> traces_;
  // Per trace a ring of maxSteps potentials by seq.
  std::vector<std::vector<float>> traceValues_;
};

}  // namespace zellnetz
