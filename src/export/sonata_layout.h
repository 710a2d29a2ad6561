// Names of the populations, files and folders of an exported network.
#pragma once

#include <string>

namespace zellnetz {

inline constexpr const char* kCellPopulation = "zellen";
inline constexpr const char* kStimulusPopulation = "reize";
inline constexpr const char* kCellEdgePopulation = "zellen_zellen";
inline constexpr const char* kStimulusEdgePopulation = "reize_zellen";

inline constexpr const char* kNetworkDir = "network";
inline constexpr const char* kInputsDir = "inputs";
inline constexpr const char* kNeuronModelsDir = "components/point_neuron_models";
inline constexpr const char* kSynapseModelsDir = "components/synaptic_models";

inline constexpr const char* kNodesFile = "network/nodes.h5";
inline constexpr const char* kNodeTypesFile = "network/node_types.csv";
inline constexpr const char* kEdgesFile = "network/edges.h5";
inline constexpr const char* kEdgeTypesFile = "network/edge_types.csv";
inline constexpr const char* kStimulusNodesFile = "network/stimulus_nodes.h5";
inline constexpr const char* kStimulusNodeTypesFile = "network/stimulus_node_types.csv";
inline constexpr const char* kStimulusEdgesFile = "network/stimulus_edges.h5";
inline constexpr const char* kStimulusEdgeTypesFile = "network/stimulus_edge_types.csv";
inline constexpr const char* kSpikesFile = "inputs/stimuli.h5";
inline constexpr const char* kSynapseFile = "static_synapse.json";
inline constexpr const char* kCircuitConfigFile = "circuit_config.json";
inline constexpr const char* kSimulationConfigFile = "simulation_config.json";

// One time step of the net is this many milliseconds of simulated time.
inline constexpr double kStepMs = 1.0;

// The dynamics file of a node type.
inline std::string neuronModelFile(std::uint32_t typeId) {
  return "node_type_" + std::to_string(typeId) + ".json";
}

}  // namespace zellnetz
