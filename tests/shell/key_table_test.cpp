// The key table against what the user reads: the help window's rows, the
// --help of both programs, the status text, the manual page and the pauses
// a run really takes.
#include "shell/key_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/help_text.h"
#include "shell/run_pace.h"
#include "shell/status_text.h"
#include "shell/usage_text.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

// Pointers, since an array cannot hold references.
const Edition* const kEditions[] = {&Edition::full(), &Edition::basic()};

TEST(KeyTable, NoTwoRowsBindTheSameKey) {
  std::set<std::pair<char32_t, int>> seen;
  for (const KeyBinding& binding : keyBindings()) {
    // The modifiers are turned into an int so that the set can order the pairs.
    const auto chord = std::pair(binding.chord.key, static_cast<int>(binding.chord.modifiers));
    EXPECT_TRUE(seen.insert(chord).second) << keyName(binding.chord, Language::English);
    // The address is compared, not the content: findKey has to return the table's own row, and a
    // copy would fail.
    EXPECT_EQ(findKey(binding.chord), &binding);
  }
  // Upper case and held modifiers are other keys.
  EXPECT_EQ(findKey(KeyChord('U')), nullptr);
  EXPECT_EQ(findKey(KeyChord('u', KeyModifiers::Ctrl)), nullptr);
}

TEST(KeyTable, NamesKeysWithTheirModifiersInBothLanguages) {
  struct Case {
    KeyChord chord;
    const char* german;
    const char* english;
  };
  // The German name of '-' is the minus sign U+2212, not the hyphen. In "Strg++" the first plus
  // joins the parts and the second is the key.
  const Case cases[] = {
      {' ', "Leertaste", "space"},
      {'-', "\u2212", "-"},
      {'u', "u", "u"},
      {{'z', KeyModifiers::Ctrl | KeyModifiers::Shift}, "Strg+Umschalt+Z", "Ctrl+Shift+Z"},
      {{'+', KeyModifiers::Ctrl}, "Strg++", "Ctrl++"},
      {{SpecialKey::Left, KeyModifiers::Ctrl}, "Strg+Pfeil links", "Ctrl+Left"},
      {SpecialKey::Escape, "Esc", "Esc"},
      {SpecialKey::F1, "F1", "F1"},
      {SpecialKey::Delete, "Entf", "Del"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyName(c.chord, Language::German), c.german);
    EXPECT_EQ(keyName(c.chord, Language::English), c.english);
  }
}

TEST(KeyTable, EveryKeyIsInTheHelpWindowWithItsGermanText) {
  const auto rows = helpKeys();
  // Equal sizes catch a help row that has no key in the table; the loop below catches a key that
  // has no row.
  ASSERT_EQ(rows.size(), keyBindings().size());
  for (const KeyBinding& binding : keyBindings()) {
    const std::string name = keyName(binding.chord, Language::German);
    bool found = false;
    for (const HelpRow& row : rows) {
      if (row.trigger != name) continue;
      found = true;
      // Only the beginning is compared, so a help row may go on after the table's text.
      EXPECT_TRUE(row.action.starts_with(binding.german)) << name;
    }
    EXPECT_TRUE(found) << name;
  }
}

// The usage text as one line per row: a wrapped effect joined again.
std::string unwrapped(const std::string& text) {
  // A line break followed by four or more blanks is taken as a wrap and becomes one blank. Rows
  // begin with two blanks, so their line breaks stay and the search for "\n  " plus the key's name
  // still finds them.
  return std::regex_replace(text, std::regex("\n {4,}"), " ");
}

TEST(KeyTable, EveryKeyIsInTheUsageOfBothProgramsWithItsEnglishText) {
  for (const Edition* edition : kEditions) {
    for (const FrontEnd frontEnd : {FrontEnd::Window, FrontEnd::Batch}) {
      const std::string text = unwrapped(usageText(frontEnd, "prog", *edition));
      for (const KeyBinding& binding : keyBindings()) {
        const std::string name = keyName(binding.chord, Language::English);
        // Characters with a meaning in a regex get a backslash before them: "$&" stands for the
        // matched character, so "Ctrl++" becomes "Ctrl\+\+". The " +" after the name accepts
        // whatever number of blanks pads the column, but at least one.
        const std::regex row(
            "\n  " + std::regex_replace(name, std::regex(R"([+.*?])"), R"(\$&)") + " +" +
            std::regex_replace(std::string(binding.english), std::regex(R"([()+.*?"])"), R"(\$&)"));
        EXPECT_TRUE(std::regex_search(text, row))
            << edition->name << " " << (frontEnd == FrontEnd::Batch ? "batch " : "window ") << name;
      }
    }
  }
}

// The pauses a text lists, in milliseconds: "(keine, 1, 2, 1000 ms)".
std::vector<int> listedPauses(const std::string& text, const std::string& none) {
  // The last opening parenthesis counts, so earlier ones in the text do no harm. From "(keine, 1,
  // 2, 1000 ms)" the part "keine, 1, 2, 1000" is cut out and gives 0, 1, 2 and 1000.
  const std::size_t open = text.rfind('(');
  const std::size_t close = text.find(" ms)", open);
  EXPECT_NE(open, std::string::npos) << text;
  EXPECT_NE(close, std::string::npos) << text;
  std::vector<int> pauses;
  std::istringstream items(text.substr(open + 1, close - open - 1));
  for (std::string item; std::getline(items, item, ',');) {
    // The blank after the comma has to go before the comparison with the word for no pause.
    if (item.starts_with(' ')) item.erase(0, 1);
    pauses.push_back(item == none ? 0 : std::stoi(item));
  }
  return pauses;
}

// Every pause a run can take, from the shortest: what "+" steps through.
std::vector<int> pausesOfARun() {
  RunPace pace;
  std::vector<int> pauses{pace.pauseMs()};
  for (;;) {
    pace.longer();
    // The loop ends when longer() leaves the pause as it is, which relies on the longest pause
    // staying put. A pace that went round to the shortest one would keep this loop running.
    if (pace.pauseMs() == pauses.back()) return pauses;
    pauses.push_back(pace.pauseMs());
  }
}

TEST(KeyTable, PauseTextsListThePausesThatARunTakes) {
  const KeyBinding* longer = findKey(KeyChord('+'));
  ASSERT_NE(longer, nullptr);
  const std::vector<int> pauses = pausesOfARun();
  EXPECT_EQ(listedPauses(keyEffect(*longer, Language::German), "keine"), pauses);
  EXPECT_EQ(listedPauses(keyEffect(*longer, Language::English), "none"), pauses);
  for (const HelpRow& row : helpKeys()) {
    if (row.trigger == "+") {
      EXPECT_EQ(listedPauses(std::string(row.action), "keine"), pauses);
    }
  }
}

// The status text names the keys a user needs first: each is a key of the
// table, in the table's order.
TEST(KeyTable, StatusTextNamesKeysOfTheTableInTableOrder) {
  std::istringstream named{std::string(kStatusKeys)};
  // The position only moves forward, and past each hit, so a name that comes too early in the
  // table or is given twice runs to the end and fails.
  std::size_t next = 0;
  const auto rows = keyBindings();
  for (std::string name; named >> name;) {
    while (next < rows.size() && keyName(rows[next].chord, Language::German) != name) ++next;
    EXPECT_LT(next, rows.size()) << name << " is not a key of the table, or out of order";
    ++next;
  }
}

// A manual page's line that names keys: ".B F1", ".BR + \" and \" \-".
bool manNamesKey(const std::string& section, const std::string& name) {
  // The page writes a minus as "\-", which is turned into "-" before the words are compared. A
  // word must match in full: in ".BR + \" and \"" the plus stands alone between blanks and is
  // found.
  std::istringstream lines(std::regex_replace(section, std::regex(R"(\\-)"), "-"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(".B")) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word == name) return true;
    }
  }
  return false;
}

TEST(KeyTable, TheWindowsManualPageDescribesEveryKey) {
  const std::string page = testing::readFile(testing::sourceDir() / "packaging/zellnetz.1");
  const std::size_t start = page.find(".SH KEYS AND CLICKS");
  ASSERT_NE(start, std::string::npos);
  // The section ends at the next heading. If it is the last one, find returns npos and the length
  // is still larger than the rest, so substr takes everything up to the end of the page.
  const std::string section = page.substr(start, page.find("\n.SH", start + 1) - start);
  for (const KeyBinding& binding : keyBindings()) {
    const std::string name = keyName(binding.chord, Language::English);
    EXPECT_TRUE(manNamesKey(section, name)) << name;
  }
}

}  // namespace
}  // namespace zellnetz
