// Keeping the last steps' firings and traces in rings of bounded size.
#include "views/plot_history.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zellnetz {

namespace {

constexpr std::uint64_t kFirstRingSize = 1 << 16;

}  // namespace

// At least one step is kept, since maxSteps is the divisor that places the trace values. The extra
// offset slot keeps the start of the oldest step and the end of the newest apart when maxSteps
// steps are held.
PlotHistory::PlotHistory(PlotBudget budget) : budget_(budget) {
  budget_.maxSteps = std::max<std::uint64_t>(budget_.maxSteps, 1);
  offsets_.assign(budget_.maxSteps + 1, 0);
}

void PlotHistory::reset(const Net& net, std::int64_t firstStepNumber) {
  cellCount_ = net.cellCount();
  firstStepNumber_ = firstStepNumber;
  beginSeq_ = 0;
  endSeq_ = 0;
  ++generation_;
  std::fill(offsets_.begin(), offsets_.end(), 0);
  // One step of every cell firing must fit, whatever the budget says.
  ringLimit_ = std::max<std::uint64_t>(budget_.maxSpikeBytes / sizeof(std::uint32_t),
                                       std::max<std::uint64_t>(cellCount_, 1));
  ring_.clear();
  ring_.shrink_to_fit();

  // Moved aside because addTrace appends to traces_ itself. Cells are looked up by name, as a list
  // index means nothing in another net; endSeq_ is already 0, so each trace added again starts
  // with step 0.
  std::vector<TraceCell> chosen = std::move(traces_);
  traces_.clear();
  traceValues_.clear();
  for (const TraceCell& trace : chosen) {
    const std::int32_t cell = net.findCell(trace.name);
    if (cell != kNoCell) addTrace(net, static_cast<std::uint32_t>(cell));
  }
}

void PlotHistory::dropOldest() { ++beginSeq_; }

// Doubles the ring until `needed` firings fit, capped at ringLimit_. A firing's slot depends on
// the ring's size, so the held ones are placed anew: position 70000 moves from slot 4464 of 65536
// to slot 70000 of 131072.
void PlotHistory::growRing(std::uint64_t needed) {
  std::uint64_t size = std::max<std::uint64_t>(ring_.size(), kFirstRingSize);
  while (size < needed) size *= 2;
  size = std::min(size, ringLimit_);
  if (size <= ring_.size()) return;
  std::vector<std::uint32_t> grown(size);
  const std::uint64_t from = offsetOf(beginSeq_);
  const std::uint64_t to = offsetOf(endSeq_);
  for (std::uint64_t position = from; position < to; ++position) {
    grown[position % size] = ring_[position % ring_.size()];
  }
  ring_ = std::move(grown);
}

// Steps are dropped before the ring grows, so that only firings still held are copied. A step
// larger than the budget empties the history and is then kept alone.
void PlotHistory::makeRoom(std::uint64_t count) {
  // Keeping one step more needs one more offset slot as well.
  if (heldSteps() + 1 > budget_.maxSteps) dropOldest();
  const std::uint64_t budgetFirings = budget_.maxSpikeBytes / sizeof(std::uint32_t);
  while (heldSteps() > 0 && heldFirings() + count > budgetFirings) dropOldest();
  if (heldFirings() + count > ring_.size()) growRing(heldFirings() + count);
}

void PlotHistory::recordStep(const Net& net, std::span<const std::uint32_t> fired) {
  makeRoom(fired.size());
  std::uint64_t position = offsetOf(endSeq_);
  // Read after makeRoom, which may have replaced the ring.
  const std::uint64_t size = ring_.size();
  for (const std::uint32_t cell : fired) ring_[position++ % size] = cell;
  for (std::size_t trace = 0; trace < traces_.size(); ++trace) {
    traceValues_[trace][endSeq_ % budget_.maxSteps] =
        static_cast<float>(net.cell(traces_[trace].cell).potential);
  }
  // The end of this step is also the start of the next, so one entry serves both.
  ++endSeq_;
  offsets_[endSeq_ % offsets_.size()] = position;
}

// With a ring of 10, a step at positions 8 to 11 gives slots 8 and 9, then 0 and 1. The spans
// point into the ring and hold until the next recordStep or reset.
StepFirings PlotHistory::firings(std::uint64_t seq) const {
  const std::uint64_t from = offsetOf(seq);
  const std::uint64_t to = offsetOf(seq + 1);
  if (from == to) return {};
  const std::uint64_t size = ring_.size();
  const std::uint64_t start = from % size;
  const std::uint64_t count = to - from;
  const std::uint64_t firstCount = std::min(count, size - start);
  return {{ring_.data() + start, static_cast<std::size_t>(firstCount)},
          {ring_.data(), static_cast<std::size_t>(count - firstCount)}};
}

bool PlotHistory::addTrace(const Net& net, std::uint32_t cell) {
  if (cell >= net.cellCount() || traces_.size() >= kMaxTraces) return false;
  if (std::ranges::any_of(traces_, [&](const TraceCell& t) { return t.cell == cell; })) {
    return false;
  }
  traces_.push_back({cell, net.cell(cell).name, net.cell(cell).threshold, endSeq_});
  traceValues_.emplace_back(budget_.maxSteps, std::numeric_limits<float>::quiet_NaN());
  return true;
}

void PlotHistory::removeTrace(std::uint32_t cell) {
  for (std::size_t i = 0; i < traces_.size(); ++i) {
    if (traces_[i].cell != cell) continue;
    traces_.erase(traces_.begin() + static_cast<std::ptrdiff_t>(i));
    traceValues_.erase(traceValues_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// The step must still be held: once it is dropped, step seq + maxSteps takes over its slot.
float PlotHistory::traceValue(std::size_t trace, std::uint64_t seq) const {
  if (seq < traces_[trace].firstSeq) return std::numeric_limits<float>::quiet_NaN();
  return traceValues_[trace][seq % budget_.maxSteps];
}

}  // namespace zellnetz
