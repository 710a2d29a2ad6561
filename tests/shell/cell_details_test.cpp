// Finding the cell under the mouse in each view, and the text that describes it.
#include "shell/cell_details.h"

#include <gtest/gtest.h>

#include <vector>

namespace zellnetz {
namespace {

// Builds a cell with the same state and learning values each time, so tests differ only in name
// and position. The values are picked for the text: with two decimals the potential -0.125 has to
// be rounded, and 0.0625 needs the four decimals of the learning values.
Cell placedCell(std::string name, std::int32_t row, std::int32_t col) {
  Cell cell;
  cell.name = std::move(name);
  cell.row = row;
  cell.col = col;
  cell.threshold = 1.5;
  cell.refractoryPeriod = 3;
  cell.refractoryCount = 2;
  cell.decay = 0.25;
  cell.potential = -0.125;
  cell.plasticity = 1.5;
  cell.plasticityBase = 1.0;
  cell.plasticityRate = 0.5;
  cell.plasticityStep = 0.0625;
  return cell;
}

// Sets the current and the initial weight alike, as before any learning; a test that needs them to
// differ changes the weight afterwards.
Connection connectionTo(std::int32_t target, double weight, std::int32_t delay) {
  Connection connection;
  connection.target = target;
  connection.weight = connection.initialWeight = weight;
  connection.delay = delay;
  return connection;
}

// A at row 2, column 2 (centre 26, 56); B at row 2, column 12 (centre 106, 56).
Net twoCells() {
  // The connection lists stand in the order of the cells: A has one connection to B and one whose
  // target is missing, B has none.
  return Net({placedCell("A", 2, 2), placedCell("B", 2, 12)},
             {{connectionTo(1, 0.5, 2), connectionTo(kNoCell, 1.0, 1)}, {}});
}

TEST(CellDetails, DescribesACellAsTheDumpWritesItsValues) {
  Net net = twoCells();
  // A spike two steps from its target on A's first connection.
  std::vector<SpikeUnderWay> spikes{{0, 2, 1}};
  net.spikes().replacePerConnection(spikes);
  // Cell index 0 is shown as list position 1, and the potential -0.125 as -0.13, so a half is
  // rounded away from zero. The connection without a target still gets its line.
  EXPECT_EQ(
      describeCell(net, 0),
      "Zelle A, Listenplatz 1\n"
      "Potential -0.13, Schwelle s 1.50\n"
      "Refrakt\u00e4rz\u00e4hler 2, Refrakt\u00e4rzeit r 3\n"
      "Abklingen a 0.2500\n"
      "Plastizit\u00e4t v 1.5000 (Ruhewert 1.0000), g 0.5000, h 0.0625\n"
      "Ausgehende Verbindungen: 2\n"
      "  \u2192 B: Gewicht w 0.50, Verz\u00f6gerung d 2, Spike unterwegs: 2\n"
      "  \u2192 (fehlende Zelle): Gewicht w 1.00, Verz\u00f6gerung d 1, kein Spike unterwegs");
}

// The connection's tooltip: owner and target, the weight it has and the one
// it started with, and its learning values with their key letters.
TEST(CellDetails, DescribesAConnectionWithItsWeightDelayAndLearningValues) {
  Connection learning = connectionTo(0, 0.5, 3);
  // Moves the weight away from its initial 0.5, so that the text must show both and cannot mix
  // them up.
  learning.weight = 0.75;
  learning.rule.maxWeight = 2.0;
  learning.rule.learnIncrement = 0.25;
  learning.rule.weightFactor = 0.999;
  learning.rule.window = 4;
  // The name holds the single Latin-1 byte DC, which the text must give back as the Unicode
  // letter. Connections are numbered across the whole net: A has none, so 0 and 1 both belong to
  // the second cell.
  Net net({placedCell("A", 2, 2), placedCell("GR\xDCN", 2, 12)},
          {{}, {connectionTo(kNoCell, 1.0, 1), learning}});
  std::vector<SpikeUnderWay> spikes{{1, 2, 0}};
  net.spikes().replacePerConnection(spikes);
  EXPECT_EQ(describeConnection(net, 1),
            "Verbindung GR\u00dcN \u2192 A\n"
            "Gewicht w 0.75 (Anfangsgewicht 0.50), Verz\u00f6gerung d 3\n"
            "H\u00f6chstgewicht m 2.00, Lernzuwachs l 0.25\n"
            "Gewichtsfaktor i 0.9990, Paarungsfenster x 4\n"
            "Spike unterwegs: 2");
  // Only the beginning is compared, since this connection's learning values are left at their
  // defaults.
  EXPECT_TRUE(describeConnection(net, 0).starts_with(
      "Verbindung GR\u00dcN \u2192 (fehlende Zelle)\nGewicht w 1.00"))
      << describeConnection(net, 0);
}

TEST(CellDetails, ListsTwentyConnectionsAndCountsTheRest) {
  std::vector<Connection> many;
  many.reserve(25);
  // The delays 1 to 25 tell the connections apart: 20 must be listed and 21 not, which leaves 25 -
  // 20 = 5 for the closing line.
  for (int i = 0; i < 25; ++i) many.push_back(connectionTo(0, 0.5, i + 1));
  const Net net({placedCell("A", 2, 2)}, {many});
  const std::string text = describeCell(net, 0);
  EXPECT_NE(text.find("Ausgehende Verbindungen: 25\n"), std::string::npos);
  EXPECT_NE(text.find("Verz\u00f6gerung d 20,"), std::string::npos);
  EXPECT_EQ(text.find("Verz\u00f6gerung d 21,"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n  \u2026 und 5 weitere")) << text;
}

// A point and the index of the cell expected there; nullopt stands for no cell.
struct PointCase {
  const char* what;
  int x;
  int y;
  std::optional<std::size_t> cell;
};

void expectCells(const Net& net, const Options& options, const Edition& edition,
                 std::initializer_list<PointCase> cases) {
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cellAtPoint(net, options, edition, c.x, c.y), c.cell);
  }
}

TEST(CellDetails, NetViewFindsTheRingUnderThePoint) {
  Options options;
  options.netView = true;
  // The ring is tested as a circle, not as its bounding square: 16 to the right still hits, while
  // 12 across and 12 down is about 17 away and misses.
  expectCells(twoCells(), options, Edition::full(),
              {{"centre of A", 26, 56, 0},
               {"edge of A", 26 + 16, 56, 0},
               {"just outside A", 26 + 12, 56 + 12, std::nullopt},
               {"centre of B", 106, 56, 1},
               {"between them", 66, 56, std::nullopt},
               {"command bar", 26, 5, std::nullopt}});
}

TEST(CellDetails, MatrixViewFindsTheBlock) {
  Options options;
  options.matrixView = true;
  // A block's left edge is its column times the block size: 2 * 4 = 8 for A and 12 * 4 = 48 for B.
  options.matrixBlockSize = 4;
  // A's block: x 8 … 12, y 28 … 40; B's: x 48 … 52.
  expectCells(twoCells(), options, Edition::full(),
              {{"inside A", 10, 30, 0},
               {"A's lower edge", 9, 40, 0},
               {"below A", 10, 41, std::nullopt},
               {"inside B", 50, 35, 1},
               {"left of A", 7, 30, std::nullopt}});
  // The basic edition has no matrix view: "m" with "v" shows rings.
  options.netView = true;
  // The point lies below A's block, which ends at y 40, so only the ring can give this hit.
  expectCells(twoCells(), options, Edition::basic(), {{"ring of A", 26, 56, 0}});
}

TEST(CellDetails, TableAndGraphFindTheColumnOfAListPosition) {
  const Net net = twoCells();
  // With no view option set, the table is the view shown.
  Options table;
  // The table's first column begins at x = 51, each 35 wide in the full edition.
  expectCells(net, table, Edition::full(),
              {{"row names", 30, 100, std::nullopt},
               {"first column", 51, 100, 0},
               {"second column", 51 + 35, 100, 1},
               {"past the last cell", 51 + 70, 100, std::nullopt},
               {"command bar", 60, 10, std::nullopt}});
  Options graph;
  graph.graph = true;
  graph.traceStart = 2;  // the window begins at list position 2
  // List positions count from 1, so position 2 is index 1, cell B; the next column would be
  // position 3, which the net does not have.
  expectCells(
      net, graph, Edition::basic(),
      {{"first column is B", 1, 100, 1}, {"second column is past the end", 26, 100, std::nullopt}});
  Options spikes;
  spikes.spikeList = true;
  // The same point would lie in the table's first column, so the empty result comes from the view
  // and not from the place.
  expectCells(net, spikes, Edition::full(), {{"spike list", 60, 100, std::nullopt}});
}

}  // namespace
}  // namespace zellnetz
