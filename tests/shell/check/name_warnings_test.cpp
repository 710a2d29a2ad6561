// The warnings of cut names as a load gives them: a name cut alone, and
// two cells that end up with one name, whichever of them was cut.
#include "shell/check/name_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/options.h"
#include "shell/check/net_check.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

// "line: text" for each warning of the net `cells` (cell lines only; a
// defaults block at the end completes every cell).
std::vector<std::string> nameWarningsOf(const std::string& cells) {
  testing::TempDir dir;
  Options options;
  options.netFile = (dir / "netz.txt").string();
  testing::writeFile(options.netFile, cells + "f\ns 1\na 0.5\nr 1\n");
  auto warnings = checkNetFile(options, Edition::full());
  if (!warnings) return {"file error: " + warnings.error().text()};
  std::vector<std::string> lines;
  for (const CheckWarning& warning : *warnings) {
    lines.push_back(std::to_string(warning.line) + ": " + warning.text);
  }
  return lines;
}

TEST(NameWarnings, CellsThatShareANameAfterCuttingAreWarnedOf) {
  const std::string cutToNeuron =
      "Name \"NEURON1\" ist l\u00e4nger als 6 Zeichen und wird zu \"NEURON\" gek\u00fcrzt";
  const std::string apart = ": die beiden Zellen sind nicht zu unterscheiden";
  struct Case {
    const char* what;
    std::string cells;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"one cut name", "z NEURON1 1 2\nz OTHER 1 4\n", {"1: " + cutToNeuron}},
      {"two long names cut alike",
       "z NEURON1 1 2\nz NEURON2 1 4\n",
       {"1: " + cutToNeuron,
        "2: Name \"NEURON2\" ist l\u00e4nger als 6 Zeichen und wird zu \"NEURON\" gek\u00fcrzt, "
        "wie die Zelle in Zeile 1" +
            apart}},
      {"the kept name written in full after the cut one",
       "z NEURON1 1 2\nz NEURON 1 4\n",
       {"1: " + cutToNeuron,
        "2: Zelle \"NEURON\" hei\u00dft wie die gek\u00fcrzte Zelle in Zeile 1" + apart}},
      {"a cut name equal to an uncut cell above it",
       "z NEURON 1 2\nz NEURON1 1 4\n",
       {"2: " + cutToNeuron + ", wie eine Zelle davor hei\u00dft" + apart}},
      // The same long name again defines its cell anew, as a short one would.
      {"one long name twice",
       "z NEURON1 1 2\nz NEURON1 2 4\n",
       {"1: " + cutToNeuron, "2: " + cutToNeuron}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nameWarningsOf(c.cells), c.warnings) << c.what;
  }
}

}  // namespace
}  // namespace zellnetz
