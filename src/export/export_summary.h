// What the export says on success: what it wrote where, and where the run
// it exported ended.
#pragma once

#include <cstdint>
#include <string>

namespace zellnetz {

struct ExportedFacts {
  std::string outputDir;
  std::int64_t cells = 0;
  std::int64_t connections = 0;  // written as edges
  std::int64_t stimuli = 0;
  std::int64_t steps = 0;
  bool endedAtStopMarker = false;
};

// German lines for standard output, each ending in a line end.
std::string exportSummary(const ExportedFacts& facts);

}  // namespace zellnetz
