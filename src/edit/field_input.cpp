// Reading a typed field value with the net format's number syntax and the field's range.
#include "edit/field_input.h"

#include <cmath>

#include "base/tokenizer.h"
#include "net/number_format.h"

namespace zellnetz {

namespace {

// Turns typed text into a number for one field, or into the German reason for refusing it.
// readFieldInput cuts out a single word, converts it with the integer or real reader that the
// field's format row asks for, and checks the range last. rangeText and shownValue make the same
// choice between integer and real, so hints and shown values match what is accepted.
std::string boundText(double bound, bool isInteger) {
  return isInteger ? formatInteger(static_cast<std::int32_t>(bound)) : formatExactReal(bound, 0);
}

FieldInput refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

DumpFormat formatOf(const EditableField& field) {
  if (field.ofConnection) return connectionFieldOfKey(field.key)->dumpFormat;
  return cellFieldOfKey(field.key)->dumpFormat;
}

bool isIntegerField(const EditableField& field) {
  if (field.ofConnection) return connectionFieldOfKey(field.key)->isInteger;
  return cellFieldOfKey(field.key)->isInteger;
}

std::string rangeText(const EditableField& field) {
  const bool isInteger = isIntegerField(field);
  std::string text =
      boundText(field.minimum, isInteger) + " bis " + boundText(field.maximum, isInteger);
  // The hint appears only when -1 lies outside the range: a minimum of 0 gets it, a minimum of -1
  // or below already covers it.
  if (field.unsetAllowed && field.minimum > -1.0) text += "; -1 = nicht gesetzt";
  return text;
}

FieldInput readFieldInput(const EditableField& field, std::string_view text) {
  const bool isInteger = isIntegerField(field);
  std::string_view rest = text;
  const std::string_view word = nextWord(rest);
  // An empty word must stop here, because the number readers answer -1 without an error for it,
  // which would pass as "unset".
  if (word.empty()) return refused("Bitte einen Wert eingeben");
  // Blanks after the number are fine, as nextWord skips them; "1 2" is refused.
  if (!nextWord(rest).empty()) return refused("Bitte nur eine Zahl eingeben");
  if (word.find(',') != std::string_view::npos)
    return refused("Dezimalpunkt statt Komma verwenden (z. B. 0.5)");
  std::string_view number = word;
  bool malformed = false;
  double value = 0.0;
  if (isInteger) {
    value = readInt(number, malformed);
    if (malformed) return refused("Bitte eine ganze Zahl eingeben");
  } else {
    value = readReal(number, malformed);
    if (malformed || !std::isfinite(value)) return refused("Das ist keine Zahl");
  }
  // Tested before the range, which would refuse -1 for a field that starts at 0.
  if (value == -1.0 && field.unsetAllowed) return {value, {}};
  if (value < field.minimum || value > field.maximum)
    return refused("Erlaubt: " + rangeText(field));
  return {value, {}};
}

std::string shownValue(const EditableField& field, double value) {
  if (isIntegerField(field)) return formatInteger(static_cast<std::int32_t>(value));
  return formatExactReal(value, formatOf(field).decimals);
}

}  // namespace zellnetz
