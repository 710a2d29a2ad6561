// The cell walk of a step.
#include "engine/cell_update.h"

#include "base/wrapping.h"
#include "engine/spike_start.h"

namespace zellnetz {

namespace {

// A negative step takes away that fraction of the plasticity; any other step closes that fraction
// of the gap to 1. From 0.5, a step of -0.2 gives 0.4 and a step of 0.2 gives 0.6.
void plasticityOnFiring(Cell& cell) {
  if (cell.plasticityStep < 0) {
    cell.plasticity = cell.plasticity + cell.plasticity * cell.plasticityStep;
  } else {
    cell.plasticity = cell.plasticity + (1 - cell.plasticity) * cell.plasticityStep;
  }
}

// The spikes on the cell's connections start when the walk is done
// (startSpikes); nothing in the walk reads them.
void fire(Cell& cell) {
  plasticityOnFiring(cell);
  cell.potential = 0.0;
  cell.refractoryCount = cell.refractoryPeriod;
}

// True when the refractory time ended in this step.
bool decayAndRecover(Cell& cell) {
  // The potential decays during the refractory time too. The end is reported once, when the count
  // goes from 1 to 0; a count already at 0 returns false.
  cell.potential = cell.potential * cell.decay;
  if (cell.refractoryCount <= 0) return false;
  --cell.refractoryCount;
  return cell.refractoryCount == 0;
}

// Plasticity rests while the cell is refractory, which includes the step it fired in unless its
// period is 0. A rate below 1 shrinks it, with the base as floor only for a positive step; other
// rates let it grow more slowly near 1, with the base as ceiling. From 0.5, a rate of 0.9 gives
// 0.45 and a rate of 1.1 gives 0.525.
void driftPlasticity(Cell& cell) {
  if (cell.refractoryCount != 0) return;
  if (cell.plasticityRate < 1) {
    cell.plasticity = cell.plasticity * cell.plasticityRate;
    if (cell.plasticityStep > 0 && cell.plasticity < cell.plasticityBase) {
      cell.plasticity = cell.plasticityBase;
    }
  } else {
    cell.plasticity = cell.plasticity * (1 + (cell.plasticityRate - 1) * (1 - cell.plasticity));
    if (cell.plasticity > cell.plasticityBase) cell.plasticity = cell.plasticityBase;
  }
}

}  // namespace

void walkCells(Net& net, CellRange range, TargetRule* targetRule, StepReport& report) {
  report.clear();
  // Must come before the loop, which overwrites potential, refractory count and plasticity in
  // place.
  if (targetRule != nullptr) targetRule->takeStateBeforeWalk(range.first, range.end);
  const std::span<Cell> cells = net.cells();
  // Every phase of one cell completes before the next cell is taken.
  for (std::uint32_t position = range.first; position < range.end; ++position) {
    Cell& cell = cells[position];
    // The test uses the potential before this step's decay, and a cell that fires does not decay
    // in the same step.
    if (cell.potential >= cell.threshold) {
      fire(cell);
      report.fired.push_back(position);
    } else if (decayAndRecover(cell)) {
      report.refractoryEnded.push_back(position);
    }
    driftPlasticity(cell);
  }
  if (targetRule != nullptr) {
    targetRule->takeStateAfterWalk(range.first, range.end);
    targetRule->latchRecentArrivals(range.first, range.end);
  }
}

void updateCellsInParts(Net& net, const StepInParts& step, std::int32_t timeStep,
                        StepReport& report, StepScratch& scratch) {
  const NetSplit& split = step.split;
  const unsigned parts = split.parts();
  const bool withTargetRule = step.schedule.hasTargetRuleWork();
  TargetRule targetRule(net, step.schedule, timeStep, scratch.targetStates);
  if (withTargetRule) targetRule.prepare();
  // The buffers only grow, so there may be more of them than parts; the loops below go by `parts`.
  if (scratch.parts.size() < parts) scratch.parts.resize(parts);

  forParts(step.threads, parts, [&](unsigned part) {
    StepReport& partReport = parts == 1 ? report : scratch.parts[part].report;
    walkCells(net, split.cells(part), withTargetRule ? &targetRule : nullptr, partReport);
  });
  // Weight changes wait for the whole walk, since a connection may lead to a cell that another
  // part walks.
  if (withTargetRule || !step.schedule.scaling().empty()) {
    forParts(step.threads, parts, [&](unsigned part) {
      if (withTargetRule)
        targetRule.changeWeights(split.stretchBegin[part], split.stretchBegin[part + 1]);
      step.schedule.scaling().apply(net.weights(), split.connectionBegin[part],
                                    split.connectionBegin[part + 1]);
    });
  }
  // Joining the reports in part order keeps the cells in walk order: 2, 5 from part 0 and 9 from
  // part 1 give 2, 5, 9. A single part wrote straight into `report`.
  if (parts > 1) {
    report.clear();
    for (unsigned part = 0; part < parts; ++part) {
      const StepReport& partReport = scratch.parts[part].report;
      report.fired.insert(report.fired.end(), partReport.fired.begin(), partReport.fired.end());
      report.refractoryEnded.insert(report.refractoryEnded.end(),
                                    partReport.refractoryEnded.begin(),
                                    partReport.refractoryEnded.end());
    }
  }
  startSpikes(net, report.fired, scratch);
}

void updateCells(Net& net, const StepSchedule& schedule, std::int32_t timeStep, StepReport& report,
                 StepScratch& scratch) {
  EngineThreads one;
  updateCellsInParts(net, {schedule, NetSplit::whole(net, schedule), one}, timeStep, report,
                     scratch);
}

}  // namespace zellnetz
