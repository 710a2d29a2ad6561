// What the panel accepts for a field, and why it refuses the rest.

#include "edit/field_input.h"

#include <gtest/gtest.h>

namespace zellnetz {
namespace {

// Runs typed texts through readFieldInput and checks what comes back: a number, or a refusal whose
// opening words name the reason. Each row picks its field by key and ofConnection, since cells and
// connections have separate lookups, and the expected value is empty where the text is refused.
// Two further tests check how shownValue prints numbers, and that each row of the two format
// tables has an editable counterpart with a label and a sensible starting value.
struct Case {
  char key;
  bool ofConnection;
  const char* typed;
  std::optional<double> value;
  const char* refusalStart;
};

TEST(FieldInput, AcceptsNumbersInRangeAndRefusesTheRestWithAReason) {
  const Case cases[] = {
      {'s', false, "2.5", 2.5, ""},
      {'s', false, " 2.5 ", 2.5, ""},
      {'s', false, "1e3", 1000.0, ""},
      {'s', false, "-1", -1.0, ""},  // unset: loading keeps it so
      {'s', false, "2,5", std::nullopt, "Dezimalpunkt"},
      {'s', false, "abc", std::nullopt, "Das ist keine Zahl"},
      {'s', false, "", std::nullopt, "Bitte einen Wert"},
      {'s', false, "1 2", std::nullopt, "Bitte nur eine Zahl"},
      {'s', false, "0", std::nullopt, "Erlaubt: 0.01 bis 1000000"},
      {'s', false, "1e400", std::nullopt, "Das ist keine Zahl"},
      {'a', false, "1.5", std::nullopt, "Erlaubt: 0 bis 1; -1 = nicht gesetzt"},
      {'r', false, "3", 3.0, ""},
      {'r', false, "3.5", std::nullopt, "Bitte eine ganze Zahl"},
      {'g', false, "-1", std::nullopt, "Erlaubt"},  // loading would put 1 there
      {'d', true, "0", 0.0, ""},
      {'d', true, "-2", std::nullopt, "Erlaubt"},
      {'w', true, "-0.5", -0.5, ""},
      {'x', true, "-1", -1.0, ""},
  };
  for (const Case& c : cases) {
    const EditableField& field =
        c.ofConnection ? editableConnectionField(c.key) : editableCellField(c.key);
    const FieldInput input = readFieldInput(field, c.typed);
    EXPECT_EQ(input.value, c.value) << c.key << " \"" << c.typed << "\"";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the row gives the first words, and the rest of the message may change freely.
    EXPECT_EQ(input.refusal.rfind(c.refusalStart, 0), 0u)
        << c.key << " \"" << c.typed << "\": " << input.refusal;
  }
}

// The decimals are a minimum, not a rounding: 's' pads 2.0 to two places but keeps all four of
// 12.3456.
TEST(FieldInput, ShownValuesHaveTheDumpsDecimalsOrWhatTheyNeed) {
  EXPECT_EQ(shownValue(editableCellField('s'), 2.0), "2.00");
  EXPECT_EQ(shownValue(editableCellField('s'), 12.3456), "12.3456");
  EXPECT_EQ(shownValue(editableCellField('a'), 0.5), "0.5000");
  EXPECT_EQ(shownValue(editableCellField('r'), 3.0), "3");
}

TEST(FieldInput, EveryFieldOfTheFormatHasOneEditableRow) {
  for (const CellFieldRow& row : kCellFields) {
    const EditableField& field = editableCellField(row.key);
    EXPECT_FALSE(field.label.empty());
    EXPECT_FALSE(field.tooltip.empty());
    EXPECT_LE(field.minimum, field.newValue);
    EXPECT_GE(field.maximum, field.newValue);
  }
  for (const ConnectionFieldRow& row : kConnectionFields) {
    const EditableField& field = editableConnectionField(row.key);
    EXPECT_FALSE(field.label.empty());
    // A new connection may start out unset, and -1 may lie outside the range, so that value needs
    // unsetAllowed instead of the range check.
    EXPECT_TRUE(field.newValue == -1.0
                    ? field.unsetAllowed
                    : field.newValue >= field.minimum && field.newValue <= field.maximum);
  }
}

}  // namespace
}  // namespace zellnetz
