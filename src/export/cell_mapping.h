// Maps a cell to the parameters of a leaky integrate-and-fire point neuron
// with delta synapses (NEST's iaf_psc_delta), one step being 1 ms.
#pragma once

#include <compare>
#include <cstdint>

#include "export/approximation.h"
#include "export/export_net.h"

namespace zellnetz {

// The parameters that differ from cell to cell. The rest are the same for
// every cell: E_L = V_reset = V_m = 0 mV, C_m = 1 pF, V_min = -V_th, input
// during refractoriness dropped.
struct NeuronParameters {
  double threshold = 1.0;     // V_th, mV
  double membraneTime = 1.0;  // tau_m, ms
  double refractoryTime = 0;  // t_ref, ms
  double current = 0.0;       // I_e, pA

  auto operator<=>(const NeuronParameters&) const = default;
  double potentialFloor() const { return -threshold; }
};

// The membrane time constant whose step factor exp(-1 ms / tau_m) is the
// decay factor, for 0 <= decay <= 1; where one exists, a tau_m for which the
// factor comes out exactly.
double membraneTimeForDecay(double decay);

// `runSteps` is the length of the exported run; counts go to `counts`.
NeuronParameters mapCell(const ExportCell& cell, std::int64_t runSteps,
                         ApproximationCounts& counts);

// The weight of a stimulus spike: it lifts the potential from the floor to
// at least threshold + 10, where a stimulus sets it.
double stimulusWeight(const NeuronParameters& neuron);

}  // namespace zellnetz
