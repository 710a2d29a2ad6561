// Writes the circuit and simulation configuration files (JSON).
#pragma once

#include <cstdint>
#include <string>

#include "base/file_error.h"

namespace zellnetz {

std::string circuitConfigText();
// `runSteps` steps of the net take runSteps ms of simulated time.
std::string simulationConfigText(std::int64_t runSteps);

[[nodiscard]] FileStatus writeConfigs(const std::string& outputDir, std::int64_t runSteps);

}  // namespace zellnetz
