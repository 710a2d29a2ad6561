// A cell of the net as a SONATA node with its model parameters.
#include "export/cell_mapping.h"

#include <cmath>
#include <limits>

namespace zellnetz {

namespace {

// exp(-1 / 1e-3) is 0 in double precision: the potential does not survive a
// step. exp(-1 / 1e17) rounds to exactly 1: the potential does not decay.
constexpr double kNoMemoryTime = 1e-3;
constexpr double kNoDecayTime = 1e17;
// How far (in representable doubles) to look around -1 / ln(decay) for a
// time constant that gives the decay factor back exactly.
constexpr int kSearchSteps = 64;
constexpr double kStimulusLift = 10.0;

// A cell with a threshold of 0 or less fires in every step whatever it
// receives. Its nearest neuron: no memory, a current that lifts it 10 mV
// above a 1 mV threshold in every step, no refractory time.
constexpr double kAlwaysFiringThreshold = 1.0;
constexpr double kAlwaysFiringCurrent = 1e4;  // pA; with tau_m 1e-3 ms, C_m 1 pF: +10 mV

bool givesDecay(double time, double decay) { return std::exp(-1.0 / time) == decay; }

}  // namespace

double membraneTimeForDecay(double decay) {
  if (decay <= 0.0) return kNoMemoryTime;
  if (decay >= 1.0) return kNoDecayTime;
  const double estimate = -1.0 / std::log(decay);
  double below = estimate;
  double above = estimate;
  for (int i = 0; i <= kSearchSteps; ++i) {
    if (givesDecay(below, decay)) return below;
    if (givesDecay(above, decay)) return above;
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
  }
  return estimate;
}

NeuronParameters mapCell(const ExportCell& cell, std::int64_t runSteps,
                         ApproximationCounts& counts) {
  if (cell.threshold <= 0.0) {
    // Decay and refractoriness play no part in a cell that always fires.
    counts.add(Approximation::Threshold);
    return NeuronParameters{kAlwaysFiringThreshold, kNoMemoryTime, 0.0, kAlwaysFiringCurrent};
  }
  NeuronParameters neuron;
  neuron.threshold = cell.threshold;
  if (cell.decay < 0.0 || cell.decay > 1.0) counts.add(Approximation::Decay);
  neuron.membraneTime = membraneTimeForDecay(cell.decay);
  if (cell.refractoryPeriod < 0) {
    // Such a cell never counts down again after its first firing.
    counts.add(Approximation::RefractoryPeriod);
    neuron.refractoryTime = static_cast<double>(runSteps) + 1.0;
  } else {
    neuron.refractoryTime = cell.refractoryPeriod;
  }
  return neuron;
}

double stimulusWeight(const NeuronParameters& neuron) {
  const double weight = 2.0 * neuron.threshold + kStimulusLift;
  return std::isfinite(weight) ? weight : std::numeric_limits<double>::max();
}

}  // namespace zellnetz
