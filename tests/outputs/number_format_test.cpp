// The number forms of the state dump.
#include "net/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/tokenizer.h"

namespace zellnetz {
namespace {

// Pins down the text that formatFixed and formatInteger give for single values, and reads huge
// values back with readReal. The fixed form is checked in three ranges: ordinary values with their
// rounding, negative values that round to zero, and values from 1e36 up together with the
// infinities and NaN, which leave the fixed form. Most cases sit in tables of value and expected
// text, and the value is streamed into the failure message.
TEST(FormatFixed, RoundsHalfAwayFromZeroAfterEighteenDigits) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {12.3456, 2, "12.35"},
      {1.5, 4, "1.5000"},
      {-1.0, 2, "-1.00"},
      {-1.0, 4, "-1.0000"},
      {0.0, 2, "0.00"},
      {0.0, 4, "0.0000"},
      {2.0, 2, "2.00"},
      {0.875, 4, "0.8750"},
      {0.00005, 4, "0.0001"},
      {0.99995, 4, "1.0000"},
      {9.9951, 2, "10.00"},
      {9.995, 2, "9.99"},  // 9.99499999999999922 in binary
      {-9.999, 2, "-10.00"},
      {123456789.0, 2, "123456789.00"},
      // The binary values lie just below the half, but their first 18 digits
      // are the half itself, so they round up; a plain "%.2f" would not.
      {1000.005, 2, "1000.01"},
      {0.01405, 4, "0.0141"},
      // Below the half even at 18 digits.
      {2.675, 2, "2.67"},
      {1e-300, 4, "0.0000"},
      {0.004, 2, "0.00"},
      {0.005, 2, "0.01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

TEST(FormatFixed, NegativeValuesThatRoundToZeroKeepTheirSign) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The sign comes from the value, not from the rounded digits. Since -0.0 counts as well, a test
  // for "less than zero" would lose its sign.
  const Case cases[] = {
      {-0.004, 2, "-0.00"},  {-0.00004, 4, "-0.0000"},
      {-0.0, 2, "-0.00"},    {-0.0, 4, "-0.0000"},
      {-1e-300, 2, "-0.00"}, {-std::numeric_limits<double>::denorm_min(), 4, "-0.0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value;
  }
}

TEST(FormatFixed, HugeAndNonFiniteValuesStayReadable) {
  struct Case {
    double value;
    const char* text;
  };
  // The requested 2 decimals have no effect here: the text has 18 significant digits and an
  // exponent. An infinity takes the text of the largest finite double.
  const Case cases[] = {
      {1e36, "1.00000000000000004E+36"},
      {-2.5e40, "-2.50000000000000002E+40"},
      {std::numeric_limits<double>::infinity(), "1.79769313486231571E+308"},
      {-std::numeric_limits<double>::infinity(), "-1.79769313486231571E+308"},
      {std::nan(""), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, 2), c.text) << c.value;
  }
  // Just below the switch the fixed form holds all 37 digits.
  EXPECT_EQ(formatFixed(9.99e35, 2), "998999999999999954000000000000000000.00");
}

TEST(FormatFixed, LoaderReadsHugeValuesBack) {
  const double values[] = {1e36, -3.25e100, DBL_MAX, 123456.789e200};
  for (double value : values) {
    std::string text = formatFixed(value, 4);
    std::string_view line = text;
    // Starts as true, so the later check proves that readReal clears it on success.
    bool error = true;
    EXPECT_EQ(readReal(line, error), value) << text;
    EXPECT_FALSE(error) << text;
  }
}

TEST(FormatInteger, PlainDecimal) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-1), "-1");
  EXPECT_EQ(formatInteger(12), "12");
  // The smallest value has no positive counterpart in 32 bits, so a conversion that negates first
  // would overflow.
  EXPECT_EQ(formatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(formatInteger(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

}  // namespace
}  // namespace zellnetz
