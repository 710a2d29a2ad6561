// Option letters whose value was run together with them or left out at the
// end: warned of with what the program reads instead.
#include "shell/check/option_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zellnetz {
namespace {

std::vector<std::string> warningsOf(std::vector<std::string> letters, const Edition& edition) {
  std::vector<std::string> parameters{"Demo", "netz.txt", "eingabe.txt"};
  parameters.insert(parameters.end(), letters.begin(), letters.end());
  std::vector<std::string> texts;
  for (const CheckWarning& warning : optionWarnings(parameters, edition)) {
    EXPECT_EQ(warning.file, "");
    EXPECT_EQ(warning.line, 0u);
    EXPECT_EQ(warningLine(warning), "Warnung: " + warning.text + " (Befehlszeile)");
    texts.push_back(warning.text);
  }
  return texts;
}

TEST(OptionCheck, WarnsOfAValueOnTheLetterAndOfALetterWithoutValue) {
  const std::string notRead = ": der Wert am Buchstaben wird nicht gelesen; ";
  struct Case {
    const char* what;
    std::vector<std::string> letters;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"values in their own parameters", {"v", "p", "50", "x", "2", "--threads=2"}, {}},
      {"a value on its letter, the next parameter taken instead",
       {"p50", "v"},
       {"Option \"p50\"" + notRead +
        "als Wert gilt der n\u00e4chste Parameter \"v\" (gemeint ist wohl \"p 50\")"}},
      {"a value on its letter at the end",
       {"v", "Z-3"},
       {"Option \"Z-3\"" + notRead +
        "ohne weiteren Parameter gilt der Wert -1 (gemeint ist wohl \"Z -3\")"}},
      {"a value letter at the end",
       {"v", "p"},
       {"Option \"p\" steht am Ende ohne Wert: der Wert gilt als -1"}},
      // A value parameter is no option of its own, whatever it looks like.
      {"a value that looks like a letter",
       {"d", "x5", "y"},
       {"Option \"y\" steht am Ende ohne Wert: der Wert gilt als -1"}},
      // Only a value option's rest is read as a meant value; a switch
      // ignores its rest, as does a value letter followed by a word.
      {"the rest of a switch or a word", {"v50", "page", "1"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(warningsOf(c.letters, Edition::full()), c.warnings) << c.what;
  }
}

// "m" takes a value only in the full edition; in the basic one it is no
// option, and the parameter after it is a letter of its own.
TEST(OptionCheck, FollowsTheEditionsLetters) {
  EXPECT_EQ(warningsOf({"m4"}, Edition::full()).size(), 1u);
  EXPECT_EQ(warningsOf({"m4"}, Edition::basic()), std::vector<std::string>{});
  EXPECT_EQ(warningsOf({"m", "p"}, Edition::basic()),
            std::vector<std::string>{"Option \"p\" steht am Ende ohne Wert: der Wert gilt als -1"});
}

}  // namespace
}  // namespace zellnetz
