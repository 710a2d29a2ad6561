// The status text of the window's command bar, made from what the program knows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zellnetz {

// What the status text tells. `startupError` is set while the last
// start-up failed; `lastWritten` is the full path of the last file a
// command wrote; `recordingSpikes` and `recordingPotentials` tell which
// recordings run.
struct StatusFacts {
  // The number of the last step run, the one the canvas shows at its
  // bottom left, the log and the recordings name; none yet after a
  // (re)start. ("Zustand im Zeittakt N" of the dump names the step that
  // comes next: the state it starts from.)
  std::int32_t timeStep = 0;
  bool beforeFirstStep = false;
  bool running = false;
  bool inputEnded = false;
  std::optional<std::string> startupError;
  // The first line of the net error's text, once a step met it.
  std::optional<std::string> netError;
  int pauseMs = 0;
  // A pause is followed by the keys that change it, "(+ länger, − kürzer)".
  bool pauseKeys = false;
  std::optional<std::uint32_t> clockSeed;
  std::optional<std::string> lastWritten;
  bool recordingSpikes = false;
  bool recordingPotentials = false;
  // The net view's zoom in per cent, while the net or matrix view is shown.
  std::optional<double> zoomPercent;
  // The window is in edit mode; edits that no file holds yet exist.
  bool editing = false;
  bool unsavedEdits = false;
  // Warnings of the last load, "N Warnungen".
  std::size_t warnings = 0;
};

// The keys the status text names at its end.
inline constexpr const char* kStatusKeys = "Leertaste u Esc + \u2212 q b F1";

// "1 Warnung" or "N Warnungen", the part of the status text that a click
// opens the list of; empty without warnings.
std::string warningsText(std::size_t warnings);

// The parts in order of importance, joined by " · " (UTF-8). A bar too
// narrow for the whole text cuts it from the right, so the first parts stay.
std::string statusText(const StatusFacts& facts);

}  // namespace zellnetz
