// Words and numbers as the tokenizer reads them, valid and malformed.
#include "base/tokenizer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zellnetz {
namespace {

// Each case gives the word and what stays in the view afterwards. Leading blanks are skipped, and
// exactly one blank after the word is taken with it: "abc   def  " has three blanks in the middle
// and leaves "  def  " with two. An empty or all-blank line gives an empty word and an empty rest.
// A NUL byte is an ordinary character, which is why that case passes its length explicitly.
TEST(NextWord, TakesBlankSeparatedWordsOffTheFront) {
  struct Case {
    std::string line;
    std::string word;
    std::string rest;
  };
  const Case cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"abc", "abc", ""},
      {"  abc", "abc", ""},
      {"abc def", "abc", "def"},
      {"abc   def  ", "abc", "  def  "},
      {"a\tb c", "a\tb", "c"},  // only the blank separates
      {"abc ", "abc", ""},
      {std::string("a\0b c", 5), std::string("a\0b", 3), "c"},
  };
  for (const auto& c : cases) {
    // The view is what moves forward; the case's own string stays whole for the failure message.
    std::string_view line = c.line;
    EXPECT_EQ(nextWord(line), c.word) << "line: " << c.line;
    EXPECT_EQ(line, c.rest) << "line: " << c.line;
  }
}

TEST(NextWord, KeepsTheWholeRestOfALongLine) {
  const std::string tail(5000, 'y');
  const std::string text = "key " + tail;
  std::string_view line = text;
  EXPECT_EQ(nextWord(line), "key");
  EXPECT_EQ(line, tail);
}

// `error` is the flag expected after the call, and `rest` is what the call must leave in the line.
struct IntCase {
  std::string line;
  std::int32_t value;
  bool error;
  std::string rest;
};

// The whole word is consumed even when it is malformed: "$1FZ" gives 31 with an error and leaves
// nothing. Unlike nextWord, readInt leaves the blank behind the number, so "  12 34" leaves " 34".
// A misfit character drops the sign ("-5x" gives 5), but a well-formed number out of range keeps
// its side: "-2147483649" gives the minimum. Hexadecimal is limited to the positive range too, so
// "$80000000" gives the maximum instead of wrapping to a negative value.
TEST(ReadInt, NumberSyntaxAndValues) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const IntCase cases[] = {
      // Nothing left: -1 without error.
      {"", -1, false, ""},
      {"    ", -1, false, ""},
      // Decimal with optional sign.
      {"0", 0, false, ""},
      {"42", 42, false, ""},
      {"+42", 42, false, ""},
      {"-42", -42, false, ""},
      {"007", 7, false, ""},
      {"  12 34", 12, false, " 34"},
      {"999999999", 999999999, false, ""},
      {"-999999999 7", -999999999, false, " 7"},
      {"1000000000", 1000000000, false, ""},
      {"-0000000000012", -12, false, ""},
      {"2147483647", kMax, false, ""},
      {"-2147483648", kMin, false, ""},
      // Hexadecimal, five ways, no sign.
      {"$1F", 31, false, ""},
      {"x1f", 31, false, ""},
      {"X10", 16, false, ""},
      {"0x7FFFFFFF", kMax, false, ""},
      {"0XaB", 171, false, ""},
      {"$80000000", kMax, true, ""},
      {"-$5", 0, true, ""},
      {"$", 0, true, ""},
      {"0x", 0, true, ""},
      {"$1FZ", 31, true, ""},
      // Malformed: the digits before the first misfit, sign dropped.
      {"12a", 12, true, ""},
      {"-5x", 5, true, ""},
      {"1.5", 1, true, ""},
      {"1e5", 1, true, ""},
      {"+", 0, true, ""},
      {"-", 0, true, ""},
      {"abc", 0, true, ""},
      {"--5", 0, true, ""},
      {"5- 6", 5, true, " 6"},
      {"\t5", 0, true, ""},
      // Beyond 32 bits: the nearest 32-bit value.
      {"2147483648", kMax, true, ""},
      {"-2147483649", kMin, true, ""},
      {"99999999999999999999999999", kMax, true, ""},
      {"-99999999999999999999999999", kMin, true, ""},
      {"99999999999999999999999999x", kMax, true, ""},
  };
  for (const auto& c : cases) {
    std::string_view line = c.line;
    // Starting from the opposite of the expected flag shows that readInt writes it in both
    // directions; a call that left it untouched would fail every case.
    bool error = !c.error;
    EXPECT_EQ(readInt(line, error), c.value) << "line: " << c.line;
    EXPECT_EQ(error, c.error) << "line: " << c.line;
    EXPECT_EQ(line, c.rest) << "line: " << c.line;
  }
}

// `value` is compared exactly, without a tolerance, so a result off by the last bit fails.
struct RealCase {
  std::string line;
  double value;
  bool error;
  std::string rest;
};

// A malformed word loses its point, sign and exponent: "1.5x" gives 15, "-5x" gives 5 and "2e5x"
// gives 2. Overflow is an error and gives the largest double with the word's sign, while underflow
// such as "1e-400" quietly becomes zero. A zero mantissa stays zero whatever its exponent, so
// "0e99999" is no overflow.
TEST(ReadReal, NumberSyntaxAndValues) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const RealCase cases[] = {
      {"", -1.0, false, ""},
      {"   ", -1.0, false, ""},
      {"0", 0.0, false, ""},
      {"1", 1.0, false, ""},
      {"+2.5", 2.5, false, ""},
      {"-2.5", -2.5, false, ""},
      {".5", 0.5, false, ""},
      {"5.", 5.0, false, ""},
      {"-.25", -0.25, false, ""},
      {"1e3", 1000.0, false, ""},
      {"1E+3", 1000.0, false, ""},
      {"2.5e-1", 0.25, false, ""},
      {"0.1", 0.1, false, ""},
      {"0.30000000000000004", 0.30000000000000004, false, ""},
      {"1.7976931348623157e308", kLargest, false, ""},
      {" 0.8 x", 0.8, false, " x"},
      // Malformed: the mantissa digits before the first misfit, as one number.
      {"1.5x", 15.0, true, ""},
      {"-5x", 5.0, true, ""},
      {"12a", 12.0, true, ""},
      {"1.2.3", 12.0, true, ""},
      {"2e5x", 2.0, true, ""},
      {"1.5e", 15.0, true, ""},
      {"1e+", 1.0, true, ""},
      {".", 0.0, true, ""},
      {"+", 0.0, true, ""},
      {"e5", 0.0, true, ""},
      {".e5", 0.0, true, ""},
      {"1,5", 1.0, true, ""},
      {"$10", 0.0, true, ""},
      {"0x10", 0.0, true, ""},
      {"nan", 0.0, true, ""},
      {"inf", 0.0, true, ""},
      {"-infinity", 0.0, true, ""},
      {"1.5x 7", 15.0, true, " 7"},
      // Out of range.
      {"1e400", kLargest, true, ""},
      {"-1e400", -kLargest, true, ""},
      {"1e99999999999999999999", kLargest, true, ""},
      {"1e-400", 0.0, false, ""},
      {"0e99999", 0.0, false, ""},
  };
  for (const auto& c : cases) {
    std::string_view line = c.line;
    bool error = !c.error;
    EXPECT_EQ(readReal(line, error), c.value) << "line: " << c.line;
    EXPECT_EQ(error, c.error) << "line: " << c.line;
    EXPECT_EQ(line, c.rest) << "line: " << c.line;
  }
}

// Zero and minus zero compare equal, so the table test above cannot tell them apart; the sign bit
// is checked here. Underflow keeps the sign ("-1e-400"), a malformed word drops it ("-0x").
TEST(ReadReal, SignedZeros) {
  struct Case {
    std::string line;
    bool negative;
  };
  const Case cases[] = {
      {"-0", true}, {"0", false}, {"-0.0e5", true}, {"-1e-400", true}, {"-0x", false}};
  for (const auto& c : cases) {
    std::string_view line = c.line;
    bool error = false;
    const double value = readReal(line, error);
    EXPECT_EQ(value, 0.0) << c.line;
    EXPECT_EQ(std::signbit(value), c.negative) << c.line;
  }
}

TEST(ReadReal, LongMalformedMantissaIsOneWholeNumber) {
  // Twenty digits exceed what a running product in doubles keeps exactly.
  std::string text = "12345678901234567890.5x";
  std::string_view line = text;
  bool error = false;
  // The point is dropped and the 5 joins the digits before it, giving one number rounded once.
  EXPECT_EQ(readReal(line, error), 123456789012345678905.0);
  EXPECT_TRUE(error);

  // 400 nines lie beyond the largest double, so the malformed path must also stop there instead of
  // returning infinity.
  std::string huge(400, '9');
  huge += "x";
  // The view is taken only after the "x" is appended, since appending may move the string's
  // storage.
  line = huge;
  EXPECT_EQ(readReal(line, error), std::numeric_limits<double>::max());
  EXPECT_TRUE(error);
}

// Every decimal word, short or long, gives the correctly rounded double,
// bit for bit the one strtod gives; short words take a quicker road there.
TEST(ReadReal, DecimalsAreRoundedCorrectlyBitForBit) {
  // A fixed seed makes every run test the same words, so a failure can be repeated.
  std::mt19937_64 random(20261216);
  std::vector<std::string> words = {"0.1",
                                    "0.3",
                                    "0.7",
                                    "1.1",
                                    "2.675",
                                    "0.30000000000000004",
                                    "999999999999999",
                                    "9999999999999999",
                                    "0.000000000000001",
                                    "123456789012345",
                                    "1234567890123456",
                                    ".000000000000005",
                                    "4503599627370497.5",
                                    "-0.0000",
                                    "+7.",
                                    "-.1"};
  for (int n = 0; n < 200'000; ++n) {
    std::string word;
    if (random() % 4 == 0) word += random() % 2 == 0 ? "-" : "+";
    const int digits = 1 + static_cast<int>(random() % 18);
    // The point's place runs from 0 to digits + 1. With three digits, 0 gives ".ddd", 1 gives
    // "d.dd", 3 gives "ddd." (added after the loop) and 4 gives no point at all.
    const int point = static_cast<int>(random() % (digits + 2));
    for (int i = 0; i < digits; ++i) {
      if (i == point) word += '.';
      word += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) word += '.';
    words.push_back(word);
  }
  for (const std::string& word : words) {
    std::string_view line = word;
    bool error = true;
    const double value = readReal(line, error);
    const double expected = std::strtod(word.c_str(), nullptr);
    EXPECT_FALSE(error) << word;
    // Comparing bits also catches a lost minus on zero, as in "-0.0000", which a comparison of
    // doubles would let pass.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << word;
  }
}

// Words and numbers can be read in turn because every reader skips leading blanks. After "c" the
// view is " Target 0.5   3 extra"; after 0.5 it is "   3 extra", and after 3 it is " extra".
TEST(Tokenizer, WalksAlongALineOfMixedFields) {
  std::string text = "c  Target 0.5   3 extra";
  std::string_view line = text;
  bool error = true;
  EXPECT_EQ(nextWord(line), "c");
  EXPECT_EQ(nextWord(line), "Target");
  EXPECT_EQ(readReal(line, error), 0.5);
  EXPECT_FALSE(error);
  EXPECT_EQ(readInt(line, error), 3);
  EXPECT_FALSE(error);
  EXPECT_EQ(nextWord(line), "extra");
  // An exhausted line gives -1 without an error, the same result as a written "-1", so a caller
  // cannot tell a missing field from that value.
  EXPECT_EQ(readInt(line, error), -1);
  EXPECT_FALSE(error);
}

}  // namespace
}  // namespace zellnetz
