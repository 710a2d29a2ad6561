// The option letters of the command line, their values, defaults and effects.
#include "shell/option_table.h"

namespace zellnetz {

namespace {

// Holds the option letters as constant rows that optionTable() hands out in the order written
// here, which is also the order of the usage text. A row gives the letter, the name of its value,
// its default, and its effect in English and then German, so a changed effect needs both texts
// changed. Case matters: 'p' and 'P' are separate rows. An empty value name marks a switch. The
// trailing flag defaults to false; only 'm' sets it, so readBy() refuses that row in the basic
// edition.
constexpr OptionDescription kOptions[] = {
    {'v', "", "off", "the net view: cells as rings, connections as lines with weight glyphs",
     "die Netzansicht: Zellen als Ringe, Verbindungen als Linien mit Gewichtskreisen"},
    {'V', "", "off", "the net view with the current weights in the weight glyphs",
     "die Netzansicht mit den aktuellen Gewichten in den Gewichtskreisen"},
    {'m', "N", "off, N = 1", "the matrix view, N pixels per grid unit (full edition only)",
     "die Matrixansicht mit N Pixeln je Rastereinheit (nur volle Ausgabe)", true},
    {'g', "", "off", "the graph view", "der Graph"},
    {'G', "", "off", "the graph view with potential bars", "der Graph mit Potentialbalken"},
    {'k', "", "off", "the spike list", "die Spikeliste"},
    {'d', "N", "1", "first list position shown by the table and graph views",
     "erster Listenplatz der Zellen in Tabelle und Graph"},
    {'R', "N", "0", "the graph draws N + 1 steps into one pixel row (with g or G)",
     "der Graph zeichnet N + 1 Zeittakte in eine Pixelzeile (mit g oder G)"},
    {'P', "N", "100", "transport value 0 to 100; seeds the random generator from the clock",
     "Transportwert 0 bis 100; der Zufallsgenerator startet von der Uhrzeit"},
    {'p', "N", "100", "transport value 0 to 100, without seeding (runs repeat exactly)",
     "Transportwert 0 bis 100, ohne Start von der Uhrzeit (Läufe wiederholen sich genau)"},
    {'Z', "N", "0", "slows every step down", "verlangsamt jeden Zeittakt"},
    {'c', "", "off", "\"Druckausgabe\" writes bild.bmp instead of bild.pcl",
     "\"Druckausgabe\" schreibt bild.bmp statt bild.pcl"},
    {'x', "N", "0", "column offset added to every cell on loading, taken off in the dump",
     "Spaltenversatz beim Laden, in der Zustandsausgabe wieder abgezogen"},
    {'y', "N", "0", "row offset added to every cell on loading, taken off in the dump",
     "Zeilenversatz beim Laden, in der Zustandsausgabe wieder abgezogen"},
};

}  // namespace

// The span points at the constant table itself, without a copy, so it stays valid for as long as
// the program runs.
std::span<const OptionDescription> optionTable() { return kOptions; }

}  // namespace zellnetz
