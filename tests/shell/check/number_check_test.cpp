// The check's quick look at numbers says exactly what reading them says.
#include "shell/check/number_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/tokenizer.h"

namespace zellnetz {
namespace {

// Words of digits, points, signs, commas, exponents and letters, with blanks
// around: short and long numbers, valid and not.
std::string randomRest(std::mt19937& random) {
  static constexpr char kAlphabet[] = "0123456789012345678.-+,eE$xa";
  std::string rest(random() % 3, ' ');
  const std::size_t length = random() % 20;
  for (std::size_t i = 0; i < length; ++i) rest += kAlphabet[random() % (sizeof kAlphabet - 1)];
  rest += std::string(random() % 3, ' ') + (random() % 2 == 0 ? "7" : "");
  return rest;
}

TEST(NumberCheck, TheQuickLookWarnsExactlyAsReadingTheNumberDoes) {
  struct Case {
    const char* rest;
    NumberKind kind;
    const char* warning;
  };
  const Case cases[] = {
      {" 12 3", NumberKind::Integer, ""},
      {"-123456789", NumberKind::Integer, ""},
      {"1234567890", NumberKind::Integer, ""},
      {"9999999999", NumberKind::Integer, "Zahl \"9999999999\" wird als 2147483647 gelesen"},
      {"1,5", NumberKind::Integer, "Zahl \"1,5\" wird als 1 gelesen"},
      {"0.5", NumberKind::Real, ""},
      {"123456789012345.5", NumberKind::Real, ""},
      {"150,5", NumberKind::Real, "Zahl \"150,5\" wird als 150 gelesen"},
      {"1.2.3", NumberKind::Real, "Zahl \"1.2.3\" wird als 12 gelesen"},
      {"-", NumberKind::Real, "Zahl \"-\" wird als 0 gelesen"},
      {"", NumberKind::Real, ""},
  };
  for (const Case& c : cases) {
    std::string_view rest = c.rest;
    EXPECT_EQ(numberWarning(rest, c.kind), c.warning) << c.rest;
  }

  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = randomRest(random);
    for (const NumberKind kind : {NumberKind::Integer, NumberKind::Real}) {
      std::string_view quick = text;
      std::string_view read = text;
      ASSERT_EQ(numberWarning(quick, kind), readNumber(read, kind).warning) << "\"" << text << "\"";
      // Both leave the same rest for the next field.
      ASSERT_EQ(nextWord(quick), nextWord(read)) << "\"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace zellnetz
