// The first phase of a step: firing, decay, refractoriness, plasticity, weight change.
#pragma once

#include <cstdint>

#include "engine/step_report.h"
#include "engine/step_schedule.h"
#include "engine/step_scratch.h"
#include "engine/step_split.h"
#include "engine/target_rule.h"
#include "net/net.h"

namespace zellnetz {

// Walks the cells in list order: a cell at or above its threshold fires,
// any other decays and counts its refractory time down; then plasticity
// drifts and the per-step weight changes are made. A firing cell starts a
// spike on each outgoing connection. `report` receives the cells that fired
// and those whose refractory time ended, in walk order.
// `scratch` holds buffers reused from step to step.
void updateCells(Net& net, const StepSchedule& schedule, std::int32_t timeStep, StepReport& report,
                 StepScratch& scratch);

// One part of the cell walk: the cells of `range` in list order, with the
// target rule's states of those cells taken before and after (when
// `targetRule` is not null). `report` receives the part's cells.
void walkCells(Net& net, CellRange range, TargetRule* targetRule, StepReport& report);

// The same, split among the parts of `step` (see "Why a split step gives the
// bits of one thread" in step_split.cpp).
void updateCellsInParts(Net& net, const StepInParts& step, std::int32_t timeStep,
                        StepReport& report, StepScratch& scratch);

// The same with buffers of its own, for a single step.
inline void updateCells(Net& net, const StepSchedule& schedule, std::int32_t timeStep,
                        StepReport& report) {
  StepScratch scratch;
  updateCells(net, schedule, timeStep, report, scratch);
}

}  // namespace zellnetz
