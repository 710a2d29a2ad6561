// Legend pictures: small nets drawn by the net, matrix and trace views.
#include "shell/legend.h"

#include <vector>

#include "base/options.h"
#include "net/net.h"
#include "views/drawn_levels.h"
#include "views/net_view.h"
#include "views/overview.h"
#include "views/primitives.h"
#include "views/step_display.h"
#include "views/trace_state.h"

namespace zellnetz {

namespace {

// Draws small sample nets through the same view routines that the window's views use, so the
// legend's pictures follow a change in those views. Each row of `kEntries` joins a text and a
// picture size with a drawing function; `drawLegendPicture` makes a canvas of that size and calls
// the function through its pointer. The drawing functions build a constant net with `legendCell`
// and `legendConnection`, choose the options of one view and pass both on. They share no changing
// state, so the pictures can be drawn in any order. The potentials and weights of the samples are
// chosen relative to this threshold.
constexpr double kThreshold = 10.0;
// Must stay above 1: `legendCell` marks a fired cell by a count equal to the period and a
// refractory one by a count of 1, and with a period of 1 the two would be the same.
constexpr std::int32_t kPeriod = 3;
constexpr std::int32_t kMatrixUnit = 10;

// What a sample cell is to look like. `legendCell` translates it into the refractory count, since
// a cell has no state field that is set here.
enum class State { Resting, Fired, Refractory };

// Makes a cell whose state follows from its refractory count: the full period of 3 for one that
// fires in this step, 1 for one that is still refractory, and the default of `Cell` for one at
// rest. The potential is set independently of the state, so a refractory cell can carry one too,
// as in `drawTraceRows`.
Cell legendCell(std::string name, std::int32_t row, std::int32_t col, State state,
                double potential = 0.0) {
  Cell cell;
  cell.name = std::move(name);
  cell.row = row;
  cell.col = col;
  cell.threshold = kThreshold;
  cell.refractoryPeriod = kPeriod;
  cell.decay = 0.5;
  cell.potential = potential;
  if (state == State::Fired) cell.refractoryCount = kPeriod;
  if (state == State::Refractory) cell.refractoryCount = 1;
  return cell;
}

// `target` is the index of the receiving cell in the net's cell list. Initial and current weight
// are set alike, so a picture does not depend on which of the two a view shows.
Connection legendConnection(std::int32_t target, double weight) {
  Connection connection;
  connection.target = target;
  connection.weight = connection.initialWeight = weight;
  connection.delay = 1;
  return connection;
}

// The net drawn as at start-up and then with the cells' states, as a
// repaint draws it.
void drawNet(Canvas& canvas, const Edition& edition, const Net& net, const Options& options) {
  // Both drawing calls work on the same levels, which are reset for this net first. The initial
  // drawing has to come before the second call, which adds the cells' states to it.
  DrawnLevels levels;
  levels.reset(net);
  const ViewSettings view{options, edition, canvas};
  drawNetViewInitial(net, view, levels);
  drawNetView(net, view, levels, false);
}

Options netViewOptions() {
  Options options;
  options.netView = true;
  return options;
}

// Selects the matrix view in place of the net view; the options not set here keep their defaults.
Options matrixOptions() {
  Options options;
  options.matrixView = true;
  options.matrixBlockSize = kMatrixUnit;
  return options;
}

// One cell at the centre of a 52 × 40 picture.
void drawCellInState(Canvas& canvas, const Edition& edition, State state, double potential) {
  // The second argument has one list of outgoing connections per cell, in the order of the cells.
  // A cell without connections still needs its empty list.
  const Net net({legendCell("A", 0, 2, state, potential)}, {{}});
  drawNet(canvas, edition, net, netViewOptions());
}

void drawRestingLow(Canvas& c, const Edition& e) { drawCellInState(c, e, State::Resting, 0.0); }
// 5.0 is half of the threshold of 10, as the text of the entry says; a change of `kThreshold` has
// to be followed here.
void drawRestingHigh(Canvas& c, const Edition& e) { drawCellInState(c, e, State::Resting, 5.0); }
void drawFired(Canvas& c, const Edition& e) { drawCellInState(c, e, State::Fired, 0.0); }
void drawRefractory(Canvas& c, const Edition& e) { drawCellInState(c, e, State::Refractory, 0.0); }

// Two cells in a row, A sending to B with `weight`.
void drawTwoCells(Canvas& canvas, const Edition& edition, double weight) {
  // The position in the outer list names the sender: the first list belongs to A, and target 1 in
  // it is B. B's list is empty, so the connection runs one way.
  const Net net({legendCell("A", 1, 2, State::Resting), legendCell("B", 1, 14, State::Resting)},
                {{legendConnection(1, weight)}, {}});
  drawNet(canvas, edition, net, netViewOptions());
}

// With weight 5.0 and threshold 10 the weight circle stands at 5 / 10, half of its range.
void drawConnection(Canvas& c, const Edition& e) { drawTwoCells(c, e, 5.0); }
void drawNegativeWeight(Canvas& c, const Edition& e) { drawTwoCells(c, e, -1.0); }

void drawSelfConnection(Canvas& canvas, const Edition& edition) {
  // Target 0 is the index of the only cell, which makes the connection lead back to its sender.
  const Net net({legendCell("A", 1, 2, State::Resting)}, {{legendConnection(0, 5.0)}});
  drawNet(canvas, edition, net, netViewOptions());
}

// Four cells of a zoomed-out net view: resting low and high, fired,
// refractory, as the overview marks them.
void drawOverviewMarks(Canvas& canvas, const Edition& edition) {
  // The potentials 2.0 and 8.0 lie on either side of half the threshold, so the two resting cells
  // differ clearly. The lists chain the cells from A to B to C to D, and D sends to none.
  const Net net(
      {legendCell("A", 1, 2, State::Resting, 2.0), legendCell("B", 1, 8, State::Resting, 8.0),
       legendCell("C", 1, 14, State::Fired), legendCell("D", 1, 20, State::Refractory)},
      {{legendConnection(1, 5.0)}, {legendConnection(2, 5.0)}, {legendConnection(3, 5.0)}, {}});
  const Options options = netViewOptions();
  const ViewTransform view{0.5, -20.0, -20.0};
  // Calls the overview directly instead of going through `drawNet`, with the whole canvas as the
  // area to draw in. No drawn levels are needed for it.
  drawOverview(net, {options,
                     edition,
                     canvas,
                     view,
                     {0, 0, canvas.width(), canvas.height()},
                     gridPitchOf(net, options, edition)});
}

// Counterpart of `drawCellInState` for the matrix view; only the options and the cell's place
// differ.
void drawBlock(Canvas& canvas, const Edition& edition, State state, double potential) {
  const Net net({legendCell("A", 0, 1, state, potential)}, {{}});
  drawNet(canvas, edition, net, matrixOptions());
}

void drawBlockLow(Canvas& c, const Edition& e) { drawBlock(c, e, State::Resting, 0.0); }
// The three resting blocks fall on different sides of the limits named in the entries, 1 and half
// the threshold: 0.0 is not above 1, 2.0 is above 1 but not above 5, and 6.0 is above 5.
void drawBlockMiddle(Canvas& c, const Edition& e) { drawBlock(c, e, State::Resting, 2.0); }
void drawBlockHigh(Canvas& c, const Edition& e) { drawBlock(c, e, State::Resting, 6.0); }
void drawBlockFired(Canvas& c, const Edition& e) { drawBlock(c, e, State::Fired, 0.0); }
void drawBlockRefractory(Canvas& c, const Edition& e) { drawBlock(c, e, State::Refractory, 0.0); }

// A fired, a refractory and a resting cell, as trace rows drawn from row
// `top` on.
void drawTraceRows(Canvas& canvas, const Edition& edition, const Options& options, int rows,
                   int rowHeight) {
  // B and C have the same potential of 6.0 and differ only in state, so the picture shows what
  // being refractory changes.
  const Net net({legendCell("A", 0, 0, State::Fired), legendCell("B", 0, 0, State::Refractory, 6.0),
                 legendCell("C", 0, 0, State::Resting, 6.0)},
                {{}, {}, {}});
  DrawnLevels levels;
  levels.reset(net);
  TraceState trace;
  LogState log;
  for (int row = 0; row < rows; ++row) {
    // The place is set before each step, so the rows do not rely on what the step leaves in
    // `trace`. With 12 rows of height 1 they run from 2 to 13, within the graph's picture height
    // of 16.
    trace.traceRow = 2 + row * rowHeight;
    trace.traceCol = 1;
    (void)showStep(net, {options, edition, canvas, trace, log}, levels, 0);
  }
}

void drawGraph(Canvas& canvas, const Edition& edition) {
  Options options;
  options.graph = true;
  drawTraceRows(canvas, edition, options, 12, 1);
}

void drawGraphBars(Canvas& canvas, const Edition& edition) {
  Options options;
  options.graphBars = true;
  drawTraceRows(canvas, edition, options, 12, 1);
}

// Default options, with neither kind of graph chosen, give the table. The row height of 0 has no
// effect, as the single row starts at 2 + 0 * 0 = 2.
void drawTable(Canvas& canvas, const Edition& edition) {
  drawTraceRows(canvas, edition, Options{}, 1, 0);
}

// The edition is unused, but the parameter has to be there to match the function pointer in
// `LegendEntry`.
void drawBar(Canvas& canvas, const Edition&) { drawCommandBar(canvas); }

constexpr std::string_view kNetGroup = "Netzansicht (v, V)";
constexpr std::string_view kMatrixGroup = "Matrixansicht (m)";
constexpr std::string_view kTraceGroup = "Graph (g, G) und Tabelle";
constexpr std::string_view kBarGroup = "Befehlsleiste";

// A new picture needs a drawing function and a row here, placed beside the others of its group.
// Width and height must leave room for what the function draws. The closing `true` in the matrix
// rows sets `fullEditionOnly`; the other rows leave it out and so get false.
const LegendEntry kEntries[] = {
    {"resting-low", kNetGroup,
     "Zelle in Ruhe: die blaue F\u00fcllung steigt mit dem Potential; fast leer beim Potential 0",
     52, 40, drawRestingLow},
    {"resting-high", kNetGroup,
     "Zelle in Ruhe mit halber Schwelle; voll blau nahe der Schwelle (ein negatives Potential "
     "sieht aus wie 0)",
     52, 40, drawRestingHigh},
    {"fired", kNetGroup, "Zelle feuert in diesem Zeittakt: rot", 52, 40, drawFired},
    {"refractory", kNetGroup, "Zelle refrakt\u00e4r nach dem Feuern: gr\u00fcn schraffiert", 52, 40,
     drawRefractory},
    {"connection", kNetGroup,
     "Verbindung von A nach B: durchgezogen beim Sender, gepunktet zum Ziel; der Gewichtskreis "
     "in der Mitte ist rot gef\u00fcllt nach Gewicht / Schwelle des Ziels (mit V das aktuelle "
     "Gewicht)",
     150, 60, drawConnection},
    {"negative-weight", kNetGroup, "n: Verbindung mit negativem Gewicht", 150, 60,
     drawNegativeWeight},
    {"self-connection", kNetGroup, "Kreis: Verbindung einer Zelle zu sich selbst", 70, 60,
     drawSelfConnection},
    {"overview", kNetGroup,
     "verkleinert (unter 1:1, Strg+0 zeigt das ganze Netz): jede Zelle ein Quadrat, in Ruhe "
     "blau, je dunkler, desto n\u00e4her an der Schwelle (gro\u00df schwarz umrandet und bis "
     "zum Potential gef\u00fcllt), rot: feuert, gr\u00fcn: refrakt\u00e4r; dicht liegende "
     "Zellen ber\u00fchren sich; Verbindungen als d\u00fcnne graue Linien (bis 20000), Namen "
     "nur wo Platz ist",
     120, 40, drawOverviewMarks},
    {"block-low", kMatrixGroup, "Block in Ruhe: gelb bei Potential bis 1", 40, 60, drawBlockLow,
     true},
    {"block-middle", kMatrixGroup, "unteres Drittel blau: Potential \u00fcber 1", 40, 60,
     drawBlockMiddle, true},
    {"block-high", kMatrixGroup, "oberer Teil blau: Potential \u00fcber der halben Schwelle", 40,
     60, drawBlockHigh, true},
    {"block-fired", kMatrixGroup, "Block rot: Zelle feuert", 40, 60, drawBlockFired, true},
    {"block-refractory", kMatrixGroup, "Block gr\u00fcn: Zelle refrakt\u00e4r", 40, 60,
     drawBlockRefractory, true},
    {"graph", kTraceGroup,
     "Graph, eine Spalte je Zelle, ein Zeittakt je Pixelzeile: roter Strich = feuert, schwarzer "
     "Punkt = feuert nicht",
     120, 16, drawGraph},
    {"graph-bars", kTraceGroup, "mit G: blauer Balken nach rechts = Potential", 120, 16,
     drawGraphBars},
    {"table", kTraceGroup,
     "Tabelle: f*f*f = feuert, *** = refrakt\u00e4r, Zahl = Potential (ganzzahliger Teil)", 120, 20,
     drawTable},
    {"command-bar", kBarGroup,
     "gr\u00fcne Leiste hinter den Befehlen: gezeichnet bei einer Ansicht und nach jedem "
     "Neuzeichnen",
     120, 19, drawBar},
};

}  // namespace

std::span<const LegendEntry> legendEntries() { return kEntries; }

// Draws any entry it is given without asking `shownIn`, so a caller that wants only the pictures
// of its edition has to filter them first. The canvas is returned by value and belongs to the
// caller.
Canvas drawLegendPicture(const LegendEntry& entry, const Edition& edition, const Font& font) {
  Canvas canvas(entry.width, entry.height, font);
  entry.draw(canvas, edition);
  return canvas;
}

}  // namespace zellnetz
