// The input file check: each warning on the line where the user finds its
// word, and a line of very many records checked in one walk.
#include "shell/check/input_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net.h"
#include "net/records.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

Net netOfCells(const std::vector<std::string>& names) {
  std::vector<Cell> cells;
  for (const std::string& name : names) {
    Cell cell;
    cell.name = name;
    cells.push_back(cell);
  }
  const std::vector<std::vector<Connection>> outputs(cells.size());
  return Net(std::move(cells), outputs);
}

// "line: text" for each warning, in the check's order.
std::vector<std::string> checked(const std::string& input) {
  testing::TempDir dir;
  const std::string path = (dir / "eingabe.txt").string();
  testing::writeFile(path, input);
  auto warnings = checkInputFile(path, netOfCells({"A", "B"}), Edition::full());
  if (!warnings) return {"file error: " + warnings.error().text()};
  std::vector<std::string> lines;
  for (const CheckWarning& warning : *warnings) {
    EXPECT_EQ(warning.file, path);
    lines.push_back(std::to_string(warning.line) + ": " + warning.text);
  }
  return lines;
}

TEST(InputCheck, EachWarningNamesTheLineOfItsWord) {
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"a clean input", "A 0\nB 1 A 1\n*** 3\n.\n", {}},
      // The first record may have its step on the next line: the name is
      // warned of where it stands, the step's number where the step does.
      {"first step on the next line",
       "\nX\n2,5\n.\n",
       {"2: Eintrag \"X\" (Takt 2): keine Zelle hei\u00dft so",
        "3: Zahl \"2,5\" wird als 2 gelesen"}},
      {"a record further right on a line",
       "A 0\nB 1 X 1,5\n",
       {"2: Zahl \"1,5\" wird als 1 gelesen",
        "2: Eintrag \"X\" (Takt 1): keine Zelle hei\u00dft so"}},
      {"a step going back",
       "A 5\n\nB 2\nA 7\n",
       {"3: Eintrag \"B\" mit Takt 2 nach Takt 5: die Eingabe endet davor"}},
      {"stop markers after the end",
       "A 1 . *** 4\nB 9\n*** 20\n",
       {"1: Stoppmarke *** (Takt 4) wird nie erreicht: die Eingabe endet davor",
        "3: Stoppmarke *** (Takt 20) wird nie erreicht: die Eingabe endet davor"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checked(c.input), c.warnings) << c.what;
  }
}

// Two million records of distinct steps on one line (a generated file of
// 18 MB), the last one naming no cell and a stop marker behind it: the
// check walks the line once and finds both at its end.
TEST(InputCheck, ALineOfTwoMillionRecordsIsCheckedToItsEnd) {
  constexpr int kRecords = 2'000'000;
  std::string line;
  line.reserve(static_cast<std::size_t>(kRecords) * 11);
  for (int step = 0; step + 1 < kRecords; ++step) line += "A " + std::to_string(step) + " ";
  line += "X " + std::to_string(kRecords - 1) + " *** 5\n";
  EXPECT_EQ(checked(line),
            (std::vector<std::string>{
                "1: Eintrag \"X\" (Takt 1999999): keine Zelle hei\u00dft so",
                "1: Stoppmarke *** (Takt 5) wird nie erreicht: die Eingabe endet davor"}));
}

}  // namespace
}  // namespace zellnetz
