// The SONATA circuit and simulation configuration files.
#include "export/config_writer.h"

#include "export/sonata_layout.h"
#include "export/text_output.h"

namespace zellnetz {

namespace {

// Builds the two JSON configuration texts from literals and the layout's path constants, and
// writes them to the output directory. The simulation configuration points to the circuit
// configuration, which in turn lists the node and edge files of the net and of the stimulus. All
// paths start at $BASE_DIR, which the manifest ties to the configuration's own directory. Quoting
// adds the marks but escapes nothing, so the names passed in must hold no quotation mark or
// backslash.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// One entry of the nodes or edges list; `kind` is "node" or "edge".
std::string networkEntry(const std::string& kind, const char* file, const char* typesFile) {
  // The kind forms both keys, with the plural only in the first: "node" gives nodes_file and
  // node_types_file.
  return "      {\"" + kind + "s_file\": " + quoted(std::string("$BASE_DIR/") + file) + ", \"" +
         kind + "_types_file\": " + quoted(std::string("$BASE_DIR/") + typesFile) + "}";
}

}  // namespace

std::string circuitConfigText() {
  return std::string("{\n") +
         "  \"manifest\": {\"$BASE_DIR\": \"${configdir}\"},\n"
         "  \"components\": {\n"
         "    \"point_neuron_models_dir\": " +
         quoted(std::string("$BASE_DIR/") + kNeuronModelsDir) +
         ",\n"
         "    \"synaptic_models_dir\": " +
         quoted(std::string("$BASE_DIR/") + kSynapseModelsDir) +
         "\n"
         "  },\n"
         "  \"networks\": {\n"
         "    \"nodes\": [\n" +
         networkEntry("node", kNodesFile, kNodeTypesFile) + ",\n" +
         networkEntry("node", kStimulusNodesFile, kStimulusNodeTypesFile) +
         "\n"
         "    ],\n"
         "    \"edges\": [\n" +
         networkEntry("edge", kEdgesFile, kEdgeTypesFile) + ",\n" +
         networkEntry("edge", kStimulusEdgesFile, kStimulusEdgeTypesFile) +
         "\n"
         "    ]\n"
         "  }\n"
         "}\n";
}

std::string simulationConfigText(std::int64_t runSteps) {
  // The same name serves as the key of the input and as its node_set, so the spikes go to the
  // stimulus population.
  const std::string population = quoted(kStimulusPopulation);
  // tstop and dt both derive from kStepMs, which keeps the number of simulated steps at runSteps:
  // 500 steps of 1 ms end at 500 ms.
  return std::string("{\n") +
         "  \"manifest\": {\"$BASE_DIR\": \"${configdir}\"},\n"
         "  \"target_simulator\": \"NEST\",\n"
         "  \"network\": " +
         quoted(std::string("$BASE_DIR/") + kCircuitConfigFile) +
         ",\n"
         "  \"run\": {\"tstop\": " +
         realText(static_cast<double>(runSteps) * kStepMs) + ", \"dt\": " + realText(kStepMs) +
         "},\n"
         "  \"inputs\": {\n"
         "    " +
         population +
         ": {\"input_type\": \"spikes\", \"module\": \"h5\", "
         "\"input_file\": " +
         quoted(std::string("$BASE_DIR/") + kSpikesFile) + ", \"node_set\": " + population +
         "}\n"
         "  },\n"
         "  \"output\": {\"output_dir\": \"$BASE_DIR/output\", \"spikes_file\": \"spikes.h5\"}\n"
         "}\n";
}

// A set status means an error. If the circuit file fails, the simulation file that refers to it is
// not written.
FileStatus writeConfigs(const std::string& outputDir, std::int64_t runSteps) {
  const std::string dir = outputDir + "/";
  if (FileStatus s = writeTextFile(dir + kCircuitConfigFile, circuitConfigText())) return s;
  return writeTextFile(dir + kSimulationConfigFile, simulationConfigText(runSteps));
}

}  // namespace zellnetz
