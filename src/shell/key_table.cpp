// The key table and the names and texts made from it.
#include "shell/key_table.h"

#include "shell/run_pace.h"

namespace zellnetz {

namespace {

using enum KeyAction;

// Keeps the window's keys in one constant table that serves both the lookup of a pressed key and
// the texts of the help, so a changed row changes both. A pressed chord goes through `findKey` to
// its row, whose action the caller carries out. For the help, `keyName` builds the label of a
// row's chord and `keyEffect` its description, both choosing the wording through `pick`. Nothing
// here changes at run time, so the functions can be called in any order. An action may stand in
// several rows, as `RedoEdit` does, but a chord should stand in one only, since the search stops
// at the first match.
constexpr KeyBinding kKeys[] = {
    {' ', SingleStep, "ein Zeittakt", "one step (or a press on \"Space=Einzelzyklen\")"},
    {'u', RunUntilStop,
     "Simulation bis Stop: Zeittakte bis zur Stoppmarke *** oder zum Ende der Eingabe",
     "steps until a stop marker or the end of the input (\"Simulation bis Stop\")"},
    {SpecialKey::Escape, StopRun,
     "h\u00e4lt eine laufende Simulation nach dem aktuellen Zeittakt an",
     "ends a run until stop after its current step"},
    {'+', LongerPause, "l\u00e4ngere Pause zwischen den Zeittakten einer Simulation bis Stop",
     "a longer pause between the steps of a run until stop"},
    {'-', ShorterPause, "k\u00fcrzere Pause", "a shorter pause"},
    {'q', Quit, "schlie\u00dft ein offenes Logfile und beendet das Programm",
     "closes an open log file, ends running recordings and ends the program"},
    {'b', SavePicture, "speichert das Fenster, wie es zu sehen ist, als bild.png",
     "saves the whole window as bild.png"},
    {SpecialKey::F1, ShowHelp, "diese Hilfe",
     "opens the help window: keys, clicks, option letters and the legend of the views"},
    {SpecialKey::F2, ShowPlot,
     "öffnet den Verlauf: Spikes aller Zellen, Feuerrate und Potentiale über die Zeit",
     "opens the plot window \"Verlauf\": spike raster, firing rate and potential traces over "
     "time"},
    {'v', PlotCell, "zeigt das Potential der Zelle unter dem Mauszeiger im Verlauf",
     "follows the potential of the cell under the pointer in the plot window"},
    {{'+', KeyModifiers::Ctrl},
     ZoomIn,
     "vergr\u00f6\u00dfert die Netzansicht um ihre Mitte",
     "zooms the net view in around its middle"},
    {{'-', KeyModifiers::Ctrl},
     ZoomOut,
     "verkleinert die Netzansicht um ihre Mitte",
     "zooms the net view out around its middle"},
    {{'0', KeyModifiers::Ctrl},
     ZoomFit,
     "zeigt das ganze Netz im Fenster",
     "fits the whole net into the window"},
    {{'1', KeyModifiers::Ctrl}, ZoomOneToOne, "zur\u00fcck zu 1:1", "back to 1:1"},
    {{SpecialKey::Left, KeyModifiers::Ctrl},
     PanLeft,
     "verschiebt die Netzansicht um ein Zehntel nach links",
     "moves the net view a tenth left"},
    {{SpecialKey::Right, KeyModifiers::Ctrl},
     PanRight,
     "verschiebt die Netzansicht um ein Zehntel nach rechts",
     "moves the net view a tenth right"},
    {{SpecialKey::Up, KeyModifiers::Ctrl},
     PanUp,
     "verschiebt die Netzansicht um ein Zehntel nach oben",
     "moves the net view a tenth up"},
    {{SpecialKey::Down, KeyModifiers::Ctrl},
     PanDown,
     "verschiebt die Netzansicht um ein Zehntel nach unten",
     "moves the net view a tenth down"},
    {{'f', KeyModifiers::Ctrl},
     FindCell,
     "fragt nach einem Zellnamen und zeigt die Zelle in der Mitte der Netzansicht",
     "asks for a cell name and centres the net view on that cell"},
    {SpecialKey::PageUp, TracePageUp, "Tabelle und Graph: die Zellen davor",
     "table and graph: the cells before those shown"},
    {SpecialKey::PageDown, TracePageDown, "Tabelle und Graph: die Zellen danach",
     "table and graph: the cells after those shown"},
    {{'e', KeyModifiers::Ctrl},
     ToggleEditing,
     "Netz bearbeiten ein und aus; beim Verlassen mit \u00c4nderungen beginnt die Simulation "
     "neu mit dem bearbeiteten Netz",
     "edit mode on and off; leaving it after a change restarts the run on the edited net"},
    {{'z', KeyModifiers::Ctrl},
     UndoEdit,
     "beim Bearbeiten: macht die letzte \u00c4nderung "
     "r\u00fcckg\u00e4ngig",
     "while editing: undoes the last edit"},
    {{'z', KeyModifiers::Ctrl | KeyModifiers::Shift},
     RedoEdit,
     "beim Bearbeiten: stellt die r\u00fcckg\u00e4ngig gemachte \u00c4nderung wieder her",
     "while editing: redoes the undone edit"},
    {{'y', KeyModifiers::Ctrl},
     RedoEdit,
     "beim Bearbeiten: wie Strg+Umschalt+Z",
     "while editing: as Ctrl+Shift+Z"},
    {{'c', KeyModifiers::Ctrl},
     CopyCells,
     "beim Bearbeiten: kopiert die gew\u00e4hlten Zellen mit den Verbindungen zwischen ihnen",
     "while editing: copies the selected cells with the connections among them"},
    {{'v', KeyModifiers::Ctrl},
     PasteCells,
     "beim Bearbeiten: f\u00fcgt die kopierten Zellen mit neuen Namen am Mauszeiger ein",
     "while editing: pastes the copied cells with new names at the pointer"},
    {SpecialKey::Delete, RemoveSelection,
     "beim Bearbeiten: l\u00f6scht die gew\u00e4hlten Zellen mit all ihren Verbindungen und die "
     "gew\u00e4hlten Verbindungen",
     "while editing: removes the selected cells with all their connections, and the selected "
     "connections"},
    {SpecialKey::Enter, OpenValues, "beim Bearbeiten: Werte der Auswahl in der Werteleiste",
     "while editing: the values of the selection in the value panel"},
    {{'s', KeyModifiers::Ctrl},
     SaveNet,
     "speichert das bearbeitete Netz in seine Netzdatei",
     "saves the edited net to its net description file"},
    {{'s', KeyModifiers::Ctrl | KeyModifiers::Shift},
     SaveNetAs,
     "speichert das bearbeitete Netz unter einem neuen Namen",
     "saves the edited net under a new name"},
    {{'n', KeyModifiers::Ctrl},
     NewNet,
     "beginnt ein leeres Netz im Bearbeiten",
     "starts an empty net in edit mode"},
};

// Links a special key to its two printed names. These keys have no character that could be
// printed, so their labels cannot be derived from the code as those of letters are.
struct SpecialKeyName {
  SpecialKey key;
  std::string_view german;
  std::string_view english;
};

// Each special key used in `kKeys` needs a row here. Without one, `keyName` would fall through to
// `characterName`, which would cut the code down to one byte: F1 is 0x110001 and would come out as
// the control character 1.
constexpr SpecialKeyName kSpecialNames[] = {
    {SpecialKey::Escape, "Esc", "Esc"},
    {SpecialKey::F1, "F1", "F1"},
    {SpecialKey::F2, "F2", "F2"},
    {SpecialKey::Delete, "Entf", "Del"},
    {SpecialKey::Enter, "Eingabe", "Enter"},
    {SpecialKey::PageUp, "Bild auf", "PageUp"},
    {SpecialKey::PageDown, "Bild ab", "PageDown"},
    {SpecialKey::Left, "Pfeil links", "Left"},
    {SpecialKey::Right, "Pfeil rechts", "Right"},
    {SpecialKey::Up, "Pfeil hoch", "Up"},
    {SpecialKey::Down, "Pfeil runter", "Down"},
};

// Returns a view of one of its two arguments and copies nothing, so the chosen text has to outlive
// the result. Any language other than German gets the English text.
std::string_view pick(Language language, std::string_view german, std::string_view english) {
  return language == Language::German ? german : english;
}

// The tests run in a fixed order, so a chord has one spelling however its bits were combined:
// `Ctrl | Shift` is 1 | 2 = 3, which passes the first two tests and gives "Strg+Umschalt+" or
// "Ctrl+Shift+". With no modifier the prefix is empty, and `keyName` can put it in front
// unconditionally.
std::string modifierPrefix(KeyModifiers held, Language language) {
  std::string prefix;
  if (hasModifier(held, KeyModifiers::Ctrl)) prefix += pick(language, "Strg+", "Ctrl+");
  if (hasModifier(held, KeyModifiers::Shift)) prefix += pick(language, "Umschalt+", "Shift+");
  if (hasModifier(held, KeyModifiers::Alt)) prefix += "Alt+";
  return prefix;
}

// Space and minus are handled first because their labels depend on the language; the other
// characters are printed as themselves, apart from the case of letters.
std::string characterName(char32_t key, KeyModifiers held, Language language) {
  if (key == U' ') return std::string(pick(language, "Leertaste", "space"));
  // The German help prints a minus sign; --help stays in ASCII.
  if (key == U'-') return std::string(pick(language, "\u2212", "-"));
  // Keeps only the low byte of the code, so this works for ASCII keys; a character above that
  // range would need an encoding of its own here.
  char shown = static_cast<char>(key);
  // A chord with a modifier stores the lower case letter but is labelled with the capital: 'z' is
  // 122 - 97 + 65 = 90, 'Z', as in "Ctrl+Z". Without a modifier the case must stay, because there
  // 'u' and 'U' are different keys.
  if (held != KeyModifiers::None && shown >= 'a' && shown <= 'z') shown = shown - 'a' + 'A';
  return std::string(1, shown);
}

}  // namespace

// The span refers to the constant table itself, so it and the rows reached through it stay valid
// for the whole run.
std::span<const KeyBinding> keyBindings() { return kKeys; }

// Compares key and modifiers together, so '+' with Ctrl finds `ZoomIn` and '+' alone finds
// `LongerPause`. An additional modifier makes a chord unknown: Ctrl+Alt+'+' gives null. The
// pointer leads into the constant table and is not to be freed.
const KeyBinding* findKey(KeyChord chord) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.chord == chord) return &binding;
  }
  return nullptr;
}

// Looks among the special keys first and takes everything else for a character. The two cannot be
// confused, as the special codes start at 0x110000, just above the last Unicode code point.
std::string keyName(KeyChord chord, Language language) {
  std::string name = modifierPrefix(chord.modifiers, language);
  for (const SpecialKeyName& special : kSpecialNames) {
    if (static_cast<char32_t>(special.key) == chord.key)
      return name + std::string(pick(language, special.german, special.english));
  }
  return name + characterName(chord.key, chord.modifiers, language);
}

// Builds the list from `kPacePauses`, so the help follows a change of the pace table by itself.
// The unit is written once, after the last entry.
std::string pauseList(Language language) {
  std::string list;
  for (const int pause : kPacePauses) {
    if (!list.empty()) list += ", ";
    // A pause of 0 is written as a word. Both branches have to be a `std::string` for the
    // conditional to have one type, hence the explicit conversion of the view.
    list += pause == 0 ? std::string(pick(language, "keine", "none")) : std::to_string(pause);
  }
  return list + " ms";
}

// Adds the list of pauses to the `LongerPause` row only; the `ShorterPause` row steps through no
// list of its own in the text. The result is an owned string, independent of the row.
std::string keyEffect(const KeyBinding& binding, Language language) {
  std::string effect(pick(language, binding.german, binding.english));
  if (binding.action == KeyAction::LongerPause) effect += " (" + pauseList(language) + ")";
  return effect;
}

}  // namespace zellnetz
