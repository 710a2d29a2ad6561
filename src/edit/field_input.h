// Checking what the user typed for a parameter field before anything changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/net_format.h"

namespace zellnetz {

// A value the field takes, or the reason it does not (German, for the user).
struct FieldInput {
  std::optional<double> value;
  std::string refusal;
};

// Reads `text` as the net format reads a field's number (integer or real,
// "." as the decimal point), then checks the field's range; -1 passes
// where the field may stay unset.
FieldInput readFieldInput(const EditableField& field, std::string_view text);

// The range of a field in words, for its tooltip ("0 bis 1; -1 = nicht gesetzt").
std::string rangeText(const EditableField& field);

// A value as the field shows it: an integer, or a real with the dump's
// decimals and more where it needs them (as the saved file has it).
std::string shownValue(const EditableField& field, double value);

// The net format's row behind an editable field.
bool isIntegerField(const EditableField& field);
DumpFormat formatOf(const EditableField& field);

}  // namespace zellnetz
