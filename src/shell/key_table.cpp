// The key table and the names and texts made from it.
#include "shell/key_table.h"

#include "shell/run_pace.h"

namespace zellnetz {

namespace {

using enum KeyAction;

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
};

struct SpecialKeyName {
  SpecialKey key;
  std::string_view german;
  std::string_view english;
};

constexpr SpecialKeyName kSpecialNames[] = {
    {SpecialKey::Escape, "Esc", "Esc"},
    {SpecialKey::F1, "F1", "F1"},
    {SpecialKey::Delete, "Entf", "Del"},
    {SpecialKey::Enter, "Eingabe", "Enter"},
    {SpecialKey::PageUp, "Bild auf", "PageUp"},
    {SpecialKey::PageDown, "Bild ab", "PageDown"},
    {SpecialKey::Left, "Pfeil links", "Left"},
    {SpecialKey::Right, "Pfeil rechts", "Right"},
    {SpecialKey::Up, "Pfeil hoch", "Up"},
    {SpecialKey::Down, "Pfeil runter", "Down"},
    {SpecialKey::WheelUp, "Mausrad vor", "wheel up"},
    {SpecialKey::WheelDown, "Mausrad zur\u00fcck", "wheel down"},
};

std::string_view pick(Language language, std::string_view german, std::string_view english) {
  return language == Language::German ? german : english;
}

std::string modifierPrefix(KeyModifiers held, Language language) {
  std::string prefix;
  if (hasModifier(held, KeyModifiers::Ctrl)) prefix += pick(language, "Strg+", "Ctrl+");
  if (hasModifier(held, KeyModifiers::Shift)) prefix += pick(language, "Umschalt+", "Shift+");
  if (hasModifier(held, KeyModifiers::Alt)) prefix += "Alt+";
  return prefix;
}

std::string characterName(char32_t key, KeyModifiers held, Language language) {
  if (key == U' ') return std::string(pick(language, "Leertaste", "space"));
  // The German help prints a minus sign; --help stays in ASCII.
  if (key == U'-') return std::string(pick(language, "\u2212", "-"));
  char shown = static_cast<char>(key);
  if (held != KeyModifiers::None && shown >= 'a' && shown <= 'z') shown = shown - 'a' + 'A';
  return std::string(1, shown);
}

}  // namespace

std::span<const KeyBinding> keyBindings() { return kKeys; }

const KeyBinding* findKey(KeyChord chord) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.chord == chord) return &binding;
  }
  return nullptr;
}

std::string keyName(KeyChord chord, Language language) {
  std::string name = modifierPrefix(chord.modifiers, language);
  for (const SpecialKeyName& special : kSpecialNames) {
    if (static_cast<char32_t>(special.key) == chord.key)
      return name + std::string(pick(language, special.german, special.english));
  }
  return name + characterName(chord.key, chord.modifiers, language);
}

std::string pauseList(Language language) {
  std::string list;
  for (const int pause : kPacePauses) {
    if (!list.empty()) list += ", ";
    list += pause == 0 ? std::string(pick(language, "keine", "none")) : std::to_string(pause);
  }
  return list + " ms";
}

std::string keyEffect(const KeyBinding& binding, Language language) {
  std::string effect(pick(language, binding.german, binding.english));
  if (binding.action == KeyAction::LongerPause) effect += " (" + pauseList(language) + ")";
  return effect;
}

}  // namespace zellnetz
