// The CSV field forms: quoting of names, and numbers that read back exactly.
#include "outputs/csv_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace zellnetz {
namespace {

TEST(CsvText, QuotesOnlyWhereAReaderWouldSplitOrTrimTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // A quote inside a field is doubled and the whole field is then wrapped: a lone quote becomes
  // four, two for itself and two around it.
  const Case cases[] = {
      {"A", "A"},
      {"", ""},
      {"ab-c.1", "ab-c.1"},
      {"a,b", "\"a,b\""},
      {"x\"y", "\"x\"\"y\""},
      {"\"", "\"\"\"\""},
      {"a b", "\"a b\""},
      {"a\tb", "\"a\tb\""},
      {"a\rb", "\"a\rb\""},
      {"a\nb", "\"a\nb\""},
      {"\xC3\xA4", "\xC3\xA4"},  // bytes beyond ASCII pass as they are
  };
  for (const Case& c : cases) {
    // Starting from a filled string shows that the function appends and leaves the earlier fields
    // alone.
    std::string out = "x,";
    appendCsvText(out, c.text);
    EXPECT_EQ(out, std::string("x,") + c.field) << c.text;
  }
}

TEST(CsvNumber, WritesTheShortestFormAndSpellsTheSpecialValuesOneWay) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    const char* text;
  };
  // 0.1 + 0.2 is not the double nearest to 0.3, so it needs all 17 digits, while 0.1 reads back
  // from one. Zero keeps its sign in the text, but NaN is spelled the same with or without one.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100.0, "100"},
      {1e21, "1e+21"},
      {1.25e-7, "1.25e-07"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {kNan, "nan"},
      {-kNan, "nan"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendCsvNumber(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

// Every finite double, whatever its bits, comes back from its text exactly.
TEST(CsvNumber, ReadsBackToTheSameBits) {
  std::mt19937_64 bits(20240611);
  int checked = 0;
  while (checked < 20000) {
    const double value = std::bit_cast<double>(bits());
    // Random bits also produce infinities and NaNs. They are skipped without being counted,
    // because the single spelling "nan" cannot carry a NaN's sign or payload back.
    if (!std::isfinite(value)) continue;
    ++checked;
    std::string text;
    appendCsvNumber(text, value);
    double back = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    // from_chars stops at the first character it cannot use, so without this check a number
    // followed by stray text would still pass.
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
  }
}

TEST(CsvInteger, WritesTheWholeRangeOfStepsAndPositions) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  // Covers both ends of the 32-bit range and 4294967296, which is 2 to the 32nd and would come out
  // as 0 if cut to 32 bits.
  const Case cases[] = {
      {0, "0"},
      {-1, "-1"},
      {2147483647, "2147483647"},
      {-2147483648LL, "-2147483648"},
      {4294967296LL, "4294967296"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendCsvInteger(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

}  // namespace
}  // namespace zellnetz
