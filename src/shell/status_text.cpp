// Composing the status text of the command bar.
#include "shell/status_text.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "shell/printable_text.h"
#include "shell/run_pace.h"

namespace zellnetz {

namespace {

// Turns the facts into the single line of the command bar. statusText collects the parts in a
// vector, leaves out those whose facts are unset, and joins the rest at the end. The helpers word
// one part each; stateText and recordingText return an empty string when they have nothing to
// tell, and statusText tests for that before it adds the part.
std::string newNetText(const std::string& file) {
  if (file.empty()) return "Neues Netz \u2014 Strg+S speichert es unter einem neuen Namen";
  return "Neues Netz " + file + " \u2014 Strg+S legt die Datei an";
}

// Gives one text only, that of the first case that holds, so the order of the tests is the
// priority: a start-up error hides a net error, and a net error hides the running state.
std::string stateText(const StatusFacts& facts) {
  // A new net is what goes on now, whatever kept the last start-up from
  // its end.
  if (facts.newNetFile) return newNetText(*facts.newNetFile);
  if (facts.startupError && facts.offerNewNet) {
    return *facts.startupError + " \u2014 " + kNewNetHint + " \u2014 Neustart versucht es erneut";
  }
  if (facts.startupError) return *facts.startupError + " \u2014 Neustart versucht es erneut";
  if (facts.netError) return *facts.netError;
  if (facts.running) return "l\u00e4uft";
  if (facts.inputEnded) return "Eingabe zu Ende \u2014 Neustart startet neu";
  return {};
}

// With pauseKeys set, 0 ms gives no key hint, 20 ms names both keys and 1000 ms, the last of
// kPacePauses, only the shorter one.
std::string paceText(const StatusFacts& facts) {
  std::string text =
      facts.pauseMs <= 0 ? "ohne Pause" : "Pause " + std::to_string(facts.pauseMs) + " ms";
  // Without a pause the keys at the end of the text name + and −.
  if (!facts.pauseKeys || facts.pauseMs <= 0) return text;
  // The longest pause cannot be lengthened.
  if (facts.pauseMs >= kPacePauses.back()) return text + " (\u2212 k\u00fcrzer)";
  return text + " (+ l\u00e4nger, \u2212 k\u00fcrzer)";
}

std::string recordingText(const StatusFacts& facts) {
  if (!facts.recordingSpikes && !facts.recordingPotentials) return {};
  std::string text = "Aufzeichnung: ";
  if (facts.recordingSpikes) text += "Spikes";
  if (facts.recordingSpikes && facts.recordingPotentials) text += ", ";
  if (facts.recordingPotentials) text += "Potentiale";
  return text;
}

// Whole per cent from 10 % on, one decimal below.
std::string zoomText(double percent) {
  char text[32];
  // The value before rounding decides: 9.96 still takes the lower branch and reads "Zoom 10.0 %",
  // while 10.4 reads "Zoom 10 %".
  if (percent >= 10.0) {
    std::snprintf(text, sizeof text, "Zoom %.0f %%", percent);
  } else {
    std::snprintf(text, sizeof text, "Zoom %.1f %%", percent);
  }
  return text;
}

std::string writtenText(const std::string& path) {
  return std::filesystem::path(path).filename().string() + " geschrieben: " + path;
}

}  // namespace

std::string warningsText(std::size_t warnings) {
  if (warnings == 0) return {};
  return warnings == 1 ? std::string("1 Warnung") : std::to_string(warnings) + " Warnungen";
}

std::string statusText(const StatusFacts& facts) {
  std::vector<std::string> parts;
  // Before a completed start-up there is no step to speak of.
  if (!facts.startupError) {
    parts.push_back(facts.beforeFirstStep ? std::string("Zeittakt: noch keiner")
                                          : "Zeittakt " + std::to_string(facts.timeStep));
  }
  if (facts.editing) parts.emplace_back("Bearbeiten");
  // For a new net stateText already names Strg+S, so this part would say it twice.
  if (facts.unsavedEdits && !facts.newNetFile)
    parts.emplace_back("Netz ungespeichert (Strg+S speichert)");
  if (facts.unsavedInput) parts.emplace_back("Eingabe ungespeichert (Strg+S speichert)");
  if (std::string state = stateText(facts); !state.empty()) parts.push_back(std::move(state));
  if (facts.waitingStimulus) {
    parts.push_back(shownText(facts.waitingStimulus->name) + " wird im Takt " +
                    std::to_string(facts.waitingStimulus->step) + " gereizt");
  }
  if (facts.warnings > 0) parts.push_back(warningsText(facts.warnings));
  if (std::string recording = recordingText(facts); !recording.empty())
    parts.push_back(std::move(recording));
  if (facts.zoomPercent) parts.push_back(zoomText(*facts.zoomPercent));
  parts.push_back(paceText(facts));
  if (facts.clockSeed) parts.push_back("Zufallsstartwert " + std::to_string(*facts.clockSeed));
  if (facts.lastWritten) parts.push_back(writtenText(*facts.lastWritten));
  parts.emplace_back(kStatusKeys);

  std::string text;
  for (const std::string& part : parts) {
    // An empty text marks the first part. This holds because no empty part is ever pushed; one at
    // the front would lose its separator.
    if (!text.empty()) text += " \u00b7 ";
    text += part;
  }
  return text;
}

}  // namespace zellnetz
