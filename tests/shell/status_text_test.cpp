// The status text of the command bar.
#include "shell/status_text.h"

#include <gtest/gtest.h>

namespace zellnetz {
namespace {

// Checks the German status line that statusText builds from a StatusFacts value. Each case starts
// from default facts, changes only the fields it is about and compares the whole line, so the
// order of the parts and their separators are checked as well as the words. This helper lets a
// case set its fields inside the table; it takes a plain function pointer, so the lambdas passed
// to it cannot capture anything. The later tests cover the key hints of the pause, the time before
// the first step and the count of warnings.
StatusFacts facts(void (*set)(StatusFacts&)) {
  StatusFacts result;
  set(result);
  return result;
}

TEST(StatusText, PartsInOrderOfImportance) {
  // The tail shared by all cases of this test, with its own leading separator, so each expected
  // text ends right after the pause or the last written file.
  const std::string keys = " \u00b7 Leertaste u Esc + \u2212 q b F1";
  struct Case {
    const char* what;
    StatusFacts facts;
    std::string expected;
  };
  const Case cases[] = {
      {"idle at start", {}, "Zeittakt 0 \u00b7 ohne Pause" + keys},
      {"running with a pause", facts([](StatusFacts& f) {
         f.timeStep = 12;
         f.running = true;
         f.pauseMs = 20;
       }),
       "Zeittakt 12 \u00b7 l\u00e4uft \u00b7 Pause 20 ms" + keys},
      {"input ended", facts([](StatusFacts& f) {
         f.timeStep = 7;
         // The ended input stands between the step and the pause and brings its own advice, joined
         // by a dash rather than the dot that separates parts.
         f.inputEnded = true;
       }),
       "Zeittakt 7 \u00b7 Eingabe zu Ende \u2014 Neustart startet neu \u00b7 ohne Pause" + keys},
      {"start-up failed",
       facts([](StatusFacts& f) { f.startupError = "Datei nicht gefunden: netz.txt"; }),
       "Datei nicht gefunden: netz.txt \u2014 Neustart versucht es erneut \u00b7 ohne Pause" +
           keys},
      {"new net while the start-up failed", facts([](StatusFacts& f) {
         // The error is set here but must not show: a new net being edited takes the place of both
         // the error and the step number. The unsaved edits add no part of their own either.
         f.startupError = "Datei nicht gefunden: neu.txt";
         f.editing = true;
         f.unsavedEdits = true;
         f.newNetFile = "neu.txt";
       }),
       "Bearbeiten \u00b7 Neues Netz neu.txt \u2014 Strg+S legt die Datei an \u00b7 ohne Pause" +
           keys},
      {"net file missing", facts([](StatusFacts& f) {
         f.startupError = "Datei nicht gefunden: neu.txt";
         // The offer goes between the error and the advice to restart; without this flag the same
         // kind of error shows the restart advice alone, as in the case of the failed start-up.
         f.offerNewNet = true;
       }),
       "Datei nicht gefunden: neu.txt \u2014 Strg+N legt es als neues Netz an \u2014 Neustart "
       "versucht es erneut \u00b7 ohne Pause" +
           keys},
      {"new net without a name", facts([](StatusFacts& f) { f.newNetFile = ""; }),
       "Zeittakt 0 \u00b7 Neues Netz \u2014 Strg+S speichert es unter einem neuen Namen \u00b7 "
       "ohne Pause" +
           keys},
      {"stimulus waiting, input taken", facts([](StatusFacts& f) {
         f.timeStep = 4;
         f.waitingStimulus = InputRecord{"\xC4RGER", 5};
         f.unsavedInput = true;
       }),
       "Zeittakt 4 \u00b7 Eingabe ungespeichert (Strg+S speichert) \u00b7 \u00c4RGER wird im "
       "Takt 5 gereizt \u00b7 ohne Pause" +
           keys},
      {"net error met", facts([](StatusFacts& f) {
         f.netError =
             "Netzfehler: Zelle \"XY\" fehlt (netz.txt, Zeile 7); Details in /tmp/protok.txt";
       }),
       "Zeittakt 0 \u00b7 Netzfehler: Zelle \"XY\" fehlt (netz.txt, Zeile 7); Details in "
       "/tmp/protok.txt \u00b7 ohne Pause" +
           keys},
      {"seed and written file", facts([](StatusFacts& f) {
         f.timeStep = 3;
         f.pauseMs = 1000;
         f.clockSeed = 4711u;
         // The text shows the file name first and then the full path, here with a space in it. A
         // written file also takes the place of the pause at the end, which moves up behind the
         // step.
         f.lastWritten = "/tmp/a b/zustand.txt";
       }),
       "Zeittakt 3 \u00b7 Pause 1000 ms \u00b7 Zufallsstartwert 4711 \u00b7 zustand.txt "
       "geschrieben: /tmp/a b/zustand.txt" +
           keys},
      {"both recordings during a run", facts([](StatusFacts& f) {
         f.timeStep = 4;
         f.running = true;
         f.recordingSpikes = true;
         f.recordingPotentials = true;
       }),
       "Zeittakt 4 \u00b7 l\u00e4uft \u00b7 Aufzeichnung: Spikes, Potentiale \u00b7 ohne Pause" +
           keys},
      {"potentials alone", facts([](StatusFacts& f) { f.recordingPotentials = true; }),
       "Zeittakt 0 \u00b7 Aufzeichnung: Potentiale \u00b7 ohne Pause" + keys},
      {"spikes alone", facts([](StatusFacts& f) { f.recordingSpikes = true; }),
       "Zeittakt 0 \u00b7 Aufzeichnung: Spikes \u00b7 ohne Pause" + keys},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(statusText(c.facts), c.expected);
  }
}

// The program's status names the keys that change the pause, as far as the
// list of pauses lets them.
TEST(StatusText, ThePauseSaysWhichKeysChangeIt) {
  // With pauseKeys set, 200 names both keys because it can go either way, 1000 names only the key
  // for a shorter pause, and 0 names none.
  const std::pair<int, const char*> cases[] = {
      {0, "ohne Pause"},
      {200, "Pause 200 ms (+ l\u00e4nger, \u2212 k\u00fcrzer)"},
      {1000, "Pause 1000 ms (\u2212 k\u00fcrzer)"},
  };
  for (const auto& [pauseMs, expected] : cases) {
    StatusFacts facts;
    facts.pauseMs = pauseMs;
    facts.pauseKeys = true;
    EXPECT_EQ(statusText(facts),
              std::string("Zeittakt 0 \u00b7 ") + expected + " \u00b7 " + kStatusKeys);
  }
}

// Before the first step the text names none; the warnings' part is the
// one a click on the status text answers.
TEST(StatusText, NoStepBeforeTheFirstAndTheWarningsPart) {
  StatusFacts start;
  // Replaces the step number, so the default timeStep of 0 does not appear as "Zeittakt 0".
  start.beforeFirstStep = true;
  start.warnings = 3;
  EXPECT_EQ(statusText(start), std::string("Zeittakt: noch keiner \u00b7 3 Warnungen \u00b7 ohne "
                                           "Pause \u00b7 ") +
                                   kStatusKeys);
  // No warnings give an empty text, and exactly one takes the singular.
  EXPECT_EQ(warningsText(0), "");
  EXPECT_EQ(warningsText(1), "1 Warnung");
  EXPECT_EQ(warningsText(12), "12 Warnungen");
}

}  // namespace
}  // namespace zellnetz
