// The net format's field table: keys, unset tests, stores, defaults and dump formats.
#include "net/net_format.h"

#include <algorithm>

namespace zellnetz {

namespace {

// Holds the cell and connection fields as two tables and answers questions about a field from its
// row: the test for unset, the store, the default, the dump value and the editing limits. A caller
// finds a row by key, then calls the functions in it; values arrive as double, and asInt cuts
// those of whole-number fields towards zero, 2.9 to 2. Defaults are filled in a separate pass over
// the rows, once the values they depend on are stored. The editor's table is built from the same
// rows, so its limits have one source.
std::int32_t asInt(double value) { return static_cast<std::int32_t>(value); }

// Used by the rows r, d and x, whose values pass through asInt.
constexpr DumpFormat kInteger{-1};
constexpr DumpFormat kReal2{2};
constexpr DumpFormat kReal4{4};

}  // namespace

// A "v" line sets the current plasticity and its rest value together; the
// unset test looks at the rest value, the dump writes the current value.
const std::array<CellFieldRow, 6> kCellFields{{
    {'v',
     false,
     [](const Cell& c) { return c.plasticityBase == kUnsetReal; },
     [](Cell& c, double v) { c.plasticityBase = c.plasticity = v; },
     [](Cell& c, double p) {
       // Current and rest value are tested one by one, so one that is already set survives while
       // the other gets the edition's plasticity.
       if (c.plasticity == kUnsetReal) c.plasticity = p;
       if (c.plasticityBase == kUnsetReal) c.plasticityBase = p;
     },
     [](const Cell& c) { return c.plasticity; },
     kReal4,
     "plasticities",
     "plasticity",
     {"Plastizit\u00e4t", "",
      "Plastizit\u00e4t v: Ruhewert und Anfangswert der Plastizit\u00e4t; sie skaliert das Lernen "
      "der Verbindungen, die bei dieser Zelle enden",
      0.0, 1000.0, 0.0, false}},
    {'a',
     false,
     [](const Cell& c) { return c.decay == kUnsetReal; },
     [](Cell& c, double v) { c.decay = v; },
     nullptr,
     [](const Cell& c) { return c.decay; },
     kReal4,
     "decays",
     "decay factor per step",
     {"Abklingfaktor", "",
      "Abklingfaktor a: Faktor, mit dem das Potential in jedem Zeittakt ohne Feuern "
      "multipliziert wird",
      0.0, 1.0, 0.5, true}},
    {'r',
     true,
     [](const Cell& c) { return c.refractoryPeriod == kUnsetInt; },
     [](Cell& c, double v) { c.refractoryPeriod = asInt(v); },
     nullptr,
     [](const Cell& c) { return static_cast<double>(c.refractoryPeriod); },
     kInteger,
     "refractory_periods",
     "refractory period in steps",
     {"Refrakt\u00e4rzeit", "Zeittakte",
      "Refrakt\u00e4rzeit r: so viele Zeittakte bleibt die Zelle nach dem Feuern unerregbar", 0.0,
      100000.0, 2.0, true}},
    {'s',
     false,
     [](const Cell& c) { return c.threshold == kUnsetReal; },
     [](Cell& c, double v) { c.threshold = v; },
     nullptr,
     [](const Cell& c) { return c.threshold; },
     kReal2,
     "thresholds",
     "threshold",
     {"Schwelle", "", "Schwelle s: erreicht das Potential diesen Wert, feuert die Zelle", 0.01,
      1.0e6, 1.0, true}},
    {'g',
     false,
     [](const Cell& c) { return c.plasticityRate == kUnsetReal; },
     [](Cell& c, double v) { c.plasticityRate = v; },
     [](Cell& c, double) {
       // The second argument, the edition's plasticity, plays no part here: this default is fixed.
       // A stored rate of 0 is kept, since only the exact unset mark is replaced.
       if (c.plasticityRate == kUnsetReal) c.plasticityRate = 1.0;
     },
     [](const Cell& c) { return c.plasticityRate; },
     kReal4,
     "plasticity_rates",
     "rate at which the plasticity returns to its rest value, per step",
     {"Plastizit\u00e4tsrate", "",
      "Plastizit\u00e4tsrate g: Faktor je Zeittakt, der die Plastizit\u00e4t zum Ruhewert "
      "zur\u00fcckf\u00fchrt (Vorgabe 1)",
      0.0, 1000.0, 1.0, false}},
    {'h',
     false,
     [](const Cell& c) { return c.plasticityStep == kUnsetReal; },
     [](Cell& c, double v) { c.plasticityStep = v; },
     [](Cell& c, double) {
       // Zero means that firing leaves the plasticity as it is; by the tooltip below, a negative
       // step would also choose another learning rule.
       if (c.plasticityStep == kUnsetReal) c.plasticityStep = 0.0;
     },
     [](const Cell& c) { return c.plasticityStep; },
     kReal4,
     "plasticity_steps",
     "change of the plasticity on firing",
     {"Plastizit\u00e4tsschritt", "",
      "Plastizit\u00e4tsschritt h: \u00c4nderung der Plastizit\u00e4t beim Feuern; ein negativer "
      "Wert "
      "w\u00e4hlt die Lernregel nach dem Zustand des Ziels (Vorgabe 0)",
      -1000.0, 1000.0, 0.0, false}},
}};

// A "w" line sets the weight and the initial weight together, tested on the
// weight. The dump writes weight and delay on the "c" line, then m l i x.
const std::array<ConnectionFieldRow, 6> kConnectionFields{{
    {'w',
     false,
     true,
     [](const Connection& c) { return c.weight == kUnsetReal; },
     [](Connection& c, double v) { c.weight = c.initialWeight = v; },
     nullptr,
     [](const Connection& c) { return c.weight; },
     kReal2,
     false,
     "weight",
     {"Gewicht", "",
      "Gewicht w: wird beim Eintreffen eines Spikes zum Potential des Ziels addiert; negativ "
      "hemmt es",
      -1.0e6, 1.0e6, 1.0, true}},
    {'d',
     true,
     true,
     [](const Connection& c) { return c.delay == kUnsetInt; },
     [](Connection& c, double v) { c.delay = asInt(v); },
     nullptr,
     [](const Connection& c) { return static_cast<double>(c.delay); },
     kInteger,
     false,
     "delay",
     {"Verz\u00f6gerung", "Zeittakte",
      "Verz\u00f6gerung d: Zeittakte zwischen dem Feuern des Senders und dem Eintreffen", 0.0,
      100000.0, 1.0, true}},
    {'m',
     false,
     false,
     [](const Connection& c) { return c.rule.maxWeight == kUnsetReal; },
     [](Connection& c, double v) { c.rule.maxWeight = v; },
     [](Connection& c) {
       // This default depends on another field: an initial weight of 2.5 gives a maximum of 2.5.
       // It reads initialWeight, not the current weight, so the initial weight must be in place
       // first; if that is still unset, the maximum stays unset as well.
       if (c.rule.maxWeight == kUnsetReal) c.rule.maxWeight = c.initialWeight;
     },
     [](const Connection& c) { return c.rule.maxWeight; },
     kReal2,
     true,
     "max_weight",
     {"H\u00f6chstgewicht", "",
      "H\u00f6chstgewicht m: obere Grenze des Gewichts nach dem Lernen (Vorgabe: das Gewicht)",
      -1.0e6, 1.0e6, 1.0, false}},
    {'l',
     false,
     false,
     [](const Connection& c) { return c.rule.learnIncrement == kUnsetReal; },
     [](Connection& c, double v) { c.rule.learnIncrement = v; },
     nullptr,
     [](const Connection& c) { return c.rule.learnIncrement; },
     kReal2,
     true,
     "learn_increment",
     {"Lernzuwachs", "",
      "Lernzuwachs l: Zuwachs des Gewichts beim Lernen; -1 w\u00e4hlt die andere Lernregel", -1.0e6,
      1.0e6, -1.0, true}},
    {'i',
     false,
     false,
     [](const Connection& c) { return c.rule.weightFactor == kUnsetReal; },
     [](Connection& c, double v) { c.rule.weightFactor = v; },
     [](Connection& c) {
       if (c.rule.weightFactor == kUnsetReal) c.rule.weightFactor = 1.0;
     },
     [](const Connection& c) { return c.rule.weightFactor; },
     kReal4,
     true,
     "weight_factor",
     {"Gewichtsfaktor", "",
      "Gewichtsfaktor i: Faktor, mit dem das Gewicht in jedem Zeittakt multipliziert wird "
      "(Vorgabe 1)",
      0.0, 1000.0, 1.0, false}},
    {'x',
     true,
     false,
     [](const Connection& c) { return c.rule.window == kUnsetInt; },
     [](Connection& c, double v) { c.rule.window = asInt(v); },
     nullptr,
     [](const Connection& c) { return static_cast<double>(c.rule.window); },
     kInteger,
     true,
     "window",
     {"Paarungsfenster", "Zeittakte",
      "Paarungsfenster x: so viele Zeittakte darf ein Eintreffen vor dem Feuern des Ziels "
      "liegen, um als gepaart zu gelten; -1 = keines",
      -1.0, 100000.0, -1.0, true}},
}};

// Linear search over six rows; keys are case-sensitive and occur once per table.
const CellFieldRow* cellFieldOfKey(char key) {
  const auto it = std::find_if(kCellFields.begin(), kCellFields.end(),
                               [key](const CellFieldRow& f) { return f.key == key; });
  // Null tells the caller that no cell field has this key, as for 'w', which belongs to a
  // connection. Otherwise the pointer leads into kCellFields itself, as fieldIndex needs.
  return it == kCellFields.end() ? nullptr : &*it;
}

const ConnectionFieldRow* connectionFieldOfKey(char key) {
  const auto it = std::find_if(kConnectionFields.begin(), kConnectionFields.end(),
                               [key](const ConnectionFieldRow& f) { return f.key == key; });
  return it == kConnectionFields.end() ? nullptr : &*it;
}

std::size_t fieldIndex(const CellFieldRow& field) {
  // The position comes from the address, so the argument must be an element of kCellFields and not
  // a copy: the row of 's' gives 3.
  return static_cast<std::size_t>(&field - kCellFields.data());
}

std::size_t fieldIndex(const ConnectionFieldRow& field) {
  // The same rule holds for kConnectionFields: 'w' gives 0 and 'x' gives 5.
  return static_cast<std::size_t>(&field - kConnectionFields.data());
}

void applyCellDefaults(Cell& cell, double editionPlasticity) {
  for (const CellFieldRow& field : kCellFields) {
    // Rows a, r and s have no default, so those fields stay unset if nothing was stored in them.
    if (field.applyDefault != nullptr) field.applyDefault(cell, editionPlasticity);
  }
}

// Call this after the weight is known: m copies the initial weight at that moment and does not
// follow a later change. LoaderRuleTable::withDefaults puts the weight into its scratch connection
// first for this reason.
void applyConnectionDefaults(Connection& connection) {
  for (const ConnectionFieldRow& field : kConnectionFields) {
    // The rows w, d, l and x have no default and are left as they are.
    if (field.applyDefault != nullptr) field.applyDefault(connection);
  }
}

// A value of -1 means "unset" in the file; where loading fills an unset
// field with a default, -1 is outside the range (FieldEditing), so what the
// editor shows is what a reload gives. The editor's rows are the field rows'
// editing facts, cell fields first.
const std::array<EditableField, kCellFields.size() + kConnectionFields.size()> kEditableFields =
    [] {
      // Reads both field tables during initialisation, so it must stay below them: objects of one
      // source file are initialised in order of definition.
      std::array<EditableField, kCellFields.size() + kConnectionFields.size()> fields{};
      std::size_t i = 0;
      const auto add = [&](char key, bool ofConnection, const FieldEditing& editing) {
        // Filled by position, so the order here must match the members of EditableField. The
        // shared i makes each call take the next entry.
        fields[i++] = {key,
                       ofConnection,
                       editing.label,
                       editing.unit,
                       editing.tooltip,
                       editing.minimum,
                       editing.maximum,
                       editing.newValue,
                       editing.unsetAllowed};
      };
      for (const CellFieldRow& row : kCellFields) add(row.key, false, row.editing);
      // Connection rows follow at entries 6 to 11, after the cell rows at 0 to 5.
      for (const ConnectionFieldRow& row : kConnectionFields) add(row.key, true, row.editing);
      return fields;
    }();

// The key must be one of v, a, r, s, g and h: a reference cannot report a miss the way
// cellFieldOfKey does with null.
const EditableField& editableCellField(char key) {
  const auto it =
      std::find_if(kEditableFields.begin(), kEditableFields.end(),
                   [key](const EditableField& f) { return !f.ofConnection && f.key == key; });
  return *it;
}

// The key must be one of w, d, m, l, i and x; testing ofConnection keeps the match to the
// connection rows.
const EditableField& editableConnectionField(char key) {
  const auto it =
      std::find_if(kEditableFields.begin(), kEditableFields.end(),
                   [key](const EditableField& f) { return f.ofConnection && f.key == key; });
  return *it;
}

}  // namespace zellnetz
