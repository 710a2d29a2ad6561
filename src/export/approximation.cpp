// The list of what the export could only approximate, and its texts.
#include "export/approximation.h"

#include <algorithm>

#include "base/counted_noun.h"

namespace zellnetz {

namespace {

// Turns the counts gathered during the export into German text, driven by a constant table that
// pairs each kind with its wording and the noun to count in. report() walks the table and looks
// each count up by kind, so the order of the rows sets the order of the lines but not which count
// is read. Connections left out because they never deliver have a counter of their own and come
// last.
struct KindText {
  Approximation kind;
  const char* text;  // what was found and what was exported instead
  bool ofCells;      // counted in cells, otherwise in connections
};

// A new kind needs a row here as well as a larger kApproximationKinds: a missing row would be
// zero-filled, that is, kind Learning with a null text.
constexpr std::array<KindText, kApproximationKinds> kTexts{{
    {Approximation::Learning, "Lernende Verbindungen, mit dem Gewicht beim Export fest", false},
    {Approximation::WeightFactor, "Gewichtsfaktor ungleich 1, als Faktor 1 exportiert", false},
    {Approximation::RandomTransport,
     "Transportwert unter 99, Verzögerung als feste Verzögerung exportiert", false},
    {Approximation::ReplacedSpike,
     "Verzögerung nicht kürzer als der kürzeste Abstand zweier Impulse des Senders, "
     "ersetzte Impulse werden doch zugestellt",
     false},
    {Approximation::Decay, "Zerfallsfaktor außerhalb von 0 bis 1, auf 0 oder 1 begrenzt", true},
    {Approximation::Threshold, "Schwelle 0 oder kleiner, als Zelle mit Dauerstrom exportiert",
     true},
    {Approximation::RefractoryPeriod, "Refraktärzeit unter 0, bis zum Ende des Laufs refraktär",
     true},
    {Approximation::MissingTarget, "Verbindungen ohne Zielzelle, nicht exportiert", false},
}};

}  // namespace

// Silent connections are not looked at, so this can be false while report() still returns a line.
bool ApproximationCounts::any() const {
  return std::any_of(counts_.begin(), counts_.end(), [](std::int64_t c) { return c > 0; });
}

std::string ApproximationCounts::report() const {
  std::string text;
  for (const KindText& kind : kTexts) {
    const std::int64_t n = count(kind.kind);
    if (n == 0) continue;
    text += "Näherung: ";
    text += kind.text;
    text += ": " +
            (kind.ofCells ? countedNoun(n, "Zelle", "Zellen")
                          : countedNoun(n, "Verbindung", "Verbindungen")) +
            "\n";
  }
  // Leaving out a connection that never delivers does not change the run, so this line is a note
  // and not an approximation.
  if (silentConnections_ > 0) {
    text += "Hinweis: Verbindungen mit Verzögerung unter 0 stellen nie zu, nicht exportiert: " +
            countedNoun(silentConnections_, "Verbindung", "Verbindungen") + "\n";
  }
  return text;
}

}  // namespace zellnetz
