// The export's report of what it wrote.
#include "export/export_summary.h"

#include "base/counted_noun.h"

namespace zellnetz {

std::string exportSummary(const ExportedFacts& facts) {
  std::string text = "Geschrieben nach " + facts.outputDir + ": " +
                     countedNoun(facts.cells, "Zelle", "Zellen") + ", " +
                     countedNoun(facts.connections, "Verbindung", "Verbindungen") + ", " +
                     countedNoun(facts.stimuli, "Reiz", "Reize") + ", " +
                     countedNoun(facts.steps, "Zeittakt", "Zeittakte") + ".\n";
  if (facts.endedAtStopMarker) {
    // The run until stop ends in the step of the marker, the last one exported.
    text += "Exportiert bis zur ersten Stoppmarke *** (Zeittakt " +
            std::to_string(facts.steps - 1) + "); mehr Zeittakte exportiert --steps=N.\n";
  }
  return text;
}

}  // namespace zellnetz
