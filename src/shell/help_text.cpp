// The rows of the window's help on keys and mouse.
#include "shell/help_text.h"

namespace zellnetz {

namespace {

constexpr HelpRow kKeys[] = {
    {"Leertaste", "ein Zeittakt"},
    {"u", "Simulation bis Stop: Zeittakte bis zur Stoppmarke *** oder zum Ende der Eingabe"},
    {"Esc", "h\u00e4lt eine laufende Simulation nach dem aktuellen Zeittakt an"},
    {"+",
     "l\u00e4ngere Pause zwischen den Zeittakten einer Simulation bis Stop "
     "(keine, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000 ms)"},
    {"\u2212", "k\u00fcrzere Pause"},
    {"q", "schlie\u00dft ein offenes Logfile und beendet das Programm"},
    {"b", "speichert das Fenster, wie es zu sehen ist, als bild.png"},
    {"F1", "diese Hilfe"},
};

constexpr HelpRow kMouse[] = {
    {"\"Space=Einzelzyklen\" (jede Maustaste)", "ein Zeittakt"},
    {"\"Simulation bis Stop\"", "wie die Taste u"},
    {"\"Neustart\"", "liest Befehlszeile und Netz neu und beginnt die Eingabe von vorn"},
    {"\"Zustandsausgabe\"", "schreibt das Netz mit seinen Werten als zustand.txt"},
    {"\"Druckausgabe\"", "schreibt das Bild als bild.pcl (mit Option c: bild.bmp)"},
    {"\"Logfile \u00f6ffnen\" / \"Logfile schlie\u00dfen\"",
     "Tabelle oder Spikeliste in logfile.txt"},
    {"Linksklick auf die Zeichenfl\u00e4che", "zeichnet die Ansicht und die Befehlsleiste neu"},
    {"Rechtsklick auf die Zeichenfl\u00e4che",
     "Men\u00fc: Immer im Vordergrund, Bild als PNG speichern\u2026, Spikes aufzeichnen\u2026, "
     "Potentiale aufzeichnen\u2026 (erneut gew\u00e4hlt: Aufzeichnung beenden), Hilfe"},
    {"Maus \u00fcber einer Zelle, einem Block oder einer Spalte",
     "zeigt Potential, Schwelle, Refrakt\u00e4rzeit, Plastizit\u00e4t und Verbindungen der Zelle"},
};

}  // namespace

std::span<const HelpRow> helpKeys() { return kKeys; }
std::span<const HelpRow> helpMouse() { return kMouse; }

}  // namespace zellnetz
