// The rows of the window's help on keys and mouse.
#include "shell/help_text.h"

#include <string>
#include <vector>

#include "shell/key_table.h"

namespace zellnetz {

namespace {

// Supplies the help as pairs of trigger and action, one list for the mouse and one for the keys.
// The mouse rows are fixed literals, to be edited here by hand when a gesture changes. The key
// rows are built from the key bindings the first time helpKeys is called, so a changed binding
// shows up without an edit here. Both functions return views of storage that lasts until the
// program ends, and callers copy nothing. Long texts are split into adjacent literals that join
// without a gap, so each piece carries its own space at the break.
constexpr HelpRow kMouse[] = {
    {"\"Space=Einzelzyklen\" (jede Maustaste)", "ein Zeittakt"},
    {"\"Simulation bis Stop\"", "wie die Taste u"},
    {"\"Neustart\"", "liest Befehlszeile und Netz neu und beginnt die Eingabe von vorn"},
    {"\"Zustandsausgabe\"", "schreibt das Netz mit seinen Werten als zustand.txt"},
    {"\"Druckausgabe\"", "schreibt das Bild als bild.pcl (mit Option c: bild.bmp)"},
    {"\"Logfile \u00f6ffnen\" / \"Logfile schlie\u00dfen\"",
     "Tabelle oder Spikeliste in logfile.txt"},
    {"Mausrad",
     "Netzansicht: vergr\u00f6\u00dfert oder verkleinert um den Mauszeiger (vom ganzen Netz bis "
     "4:1); Tabelle und Graph: fr\u00fchere oder sp\u00e4tere Zellen"},
    {"Ziehen mit der mittleren Taste (oder links mit Strg)", "verschiebt die Netzansicht"},
    {"Bildlaufleisten am rechten und unteren Rand",
     "erscheinen, wenn das Netz gr\u00f6\u00dfer als das Fenster ist, und verschieben die "
     "Netzansicht"},
    {"Linksklick auf die Zeichenfl\u00e4che", "zeichnet die Ansicht und die Befehlsleiste neu"},
    {"Umschalt+Klick auf eine Zelle, einen Block oder eine Spalte",
     "reizt die Zelle wie ein Eingabesatz des n\u00e4chsten Takts: ihr Potential wird dort "
     "Schwelle + 10, sie feuert im Takt danach; jeder Reiz bleibt ein Eingabesatz des Laufs"},
    {"Rechtsklick auf die Zeichenfl\u00e4che",
     "Men\u00fc: Immer im Vordergrund, Bild als PNG speichern\u2026, Spikes aufzeichnen\u2026, "
     "Potentiale aufzeichnen\u2026 (erneut gew\u00e4hlt: Aufzeichnung beenden), Hilfe, "
     "nach Umschalt+Klicks Reize in die Eingabe \u00fcbernehmen (Strg+S speichert die "
     "Eingabedatei), Netz bearbeiten; nach dem ersten Bearbeiten auch Netz speichern, Netz "
     "speichern "
     "unter\u2026, Neues Netz, beim Bearbeiten R\u00fcckg\u00e4ngig und Wiederholen mit dem, "
     "was sie tun"},
    {"Bearbeiten: Klick auf eine freie Stelle",
     "neue Zelle Z1, Z2, \u2026 am n\u00e4chsten Rasterplatz, mit allen Werten; ist etwas "
     "gew\u00e4hlt, hebt der Klick erst die Auswahl auf"},
    {"Bearbeiten: Zelle ziehen", "verschiebt sie (und alle gew\u00e4hlten) auf Rasterpl\u00e4tze"},
    {"Bearbeiten: Umschalt + Ziehen von Zelle zu Zelle",
     "neue Verbindung mit Gewicht 1 und Verz\u00f6gerung 1"},
    {"Bearbeiten: Klick auf Zelle, Linie oder Gewichtskreis",
     "w\u00e4hlt sie; Strg+Klick oder ein Rahmen w\u00e4hlt mehrere"},
    {"Bearbeiten: Doppelklick", "Werte der Zelle oder Verbindung in der Werteleiste"},
    {"Verlauf (F2, Rechtsklick: Verlauf anzeigen)",
     "Spikes aller Zellen, Feuerrate mit gleitendem Mittelwert und die Potentiale von bis zu 8 "
     "Zellen \u00fcber die Zeit; Mausrad: Zeitachse um den Mauszeiger vergr\u00f6\u00dfern, "
     "Ziehen: verschieben, Strg+0: ganzer Verlauf; Klick auf eine Zeile zeigt die Zelle im "
     "Verlauf, Klick auf eine Marke zeigt sie auch in der Mitte der Netzansicht; Zellen auch "
     "\u00fcber das Namensfeld, Rechtsklick: Im Verlauf zeigen, oder die Taste v; Bild "
     "speichern\u2026 (PNG, SVG), Daten speichern\u2026 (CSV)"},
    {"Maus \u00fcber einer Zelle, einem Block oder einer Spalte",
     "zeigt Potential, Schwelle, Refrakt\u00e4rzeit, Plastizit\u00e4t und Verbindungen der Zelle"},
};

// The rows of the key table in German; the texts live as long as the
// program, so the rows can point into them.
class KeyHelp {
 public:
  // Works in two passes: first all the texts, then the rows that point into them. Making rows
  // during the first pass would leave views dangling, because a growing vector moves its strings,
  // and short strings usually keep their characters inside the string object itself.
  KeyHelp() {
    for (const KeyBinding& binding : keyBindings()) {
      texts_.push_back(keyName(binding.chord, Language::German));
      texts_.push_back(keyEffect(binding, Language::German));
    }
    // Names stand at even places and effects right after them, so two bindings give four texts and
    // the rows (0, 1) and (2, 3). The two push_back calls above must stay paired and in this
    // order.
    for (std::size_t i = 0; i < texts_.size(); i += 2) rows_.push_back({texts_[i], texts_[i + 1]});
  }
  std::span<const HelpRow> rows() const { return rows_; }

 private:
  // Must not change once rows_ is filled. A copy of the object would also have rows that point
  // into the texts of the original.
  std::vector<std::string> texts_;
  std::vector<HelpRow> rows_;
};

}  // namespace

std::span<const HelpRow> helpKeys() {
  // Built on the first call and kept; the language is fixed at that point, and later calls return
  // the same rows.
  static const KeyHelp help;
  return help.rows();
}
std::span<const HelpRow> helpMouse() { return kMouse; }

}  // namespace zellnetz
