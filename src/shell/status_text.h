// The status text of the window's command bar, made from what the program knows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/input_record.h"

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
  // The cell that a Shift+click stimulates at the input phase of the next
  // step, with that step.
  std::optional<InputRecord> waitingStimulus{};
  // The editor holds a new net that no file holds yet: the file its first
  // save writes, or an empty name when that save asks for one.
  std::optional<std::string> newNetFile{};
  // The start-up failed because the net file does not exist: the status
  // says how to begin it.
  bool offerNewNet = false;
  // The stimuli of the run were taken into the input, which Ctrl+S saves.
  bool unsavedInput = false;
  // Warnings of the last load, "N Warnungen".
  std::size_t warnings = 0;
};

// How to go on when the net description file does not exist yet (the
// status text and the window's message).
inline constexpr const char* kNewNetHint = "Strg+N legt es als neues Netz an";

// The keys the status text names at its end.
inline constexpr const char* kStatusKeys = "Leertaste u Esc + \u2212 q b F1";

// "1 Warnung" or "N Warnungen", the part of the status text that a click
// opens the list of; empty without warnings.
std::string warningsText(std::size_t warnings);

// The parts in order of importance, joined by " · " (UTF-8). A bar too
// narrow for the whole text cuts it from the right, so the first parts stay.
std::string statusText(const StatusFacts& facts);

}  // namespace zellnetz
