// Every edit, applied and reverted, leaves the net as it was, field by field.

#include "edit/edit_command.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "edit/net_edits.h"
#include "edit/random_net.h"

namespace zellnetz {
namespace {

using Indices = std::vector<std::uint32_t>;

// A random choice of up to `most` indices below `count`.
Indices someOf(std::mt19937& random, std::size_t count, std::size_t most) {
  Indices chosen;
  // Without this return, count - 1 would wrap around to the largest value below.
  if (count == 0) return chosen;
  // At least one index is drawn, so for a non-empty range the callers may take element [0]
  // unchecked.
  const std::size_t size = std::uniform_int_distribution<std::size_t>(1, most)(random);
  for (std::size_t i = 0; i < size; ++i)
    chosen.push_back(std::uniform_int_distribution<std::uint32_t>(
        0, static_cast<std::uint32_t>(count - 1))(random));
  // std::unique drops only neighbouring duplicates, so the sorting must come first. Draws of 5, 2,
  // 5 become 2, 5, which is why fewer than `size` may come back.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  return chosen;
}

// One random edit of any kind that the net allows.
std::optional<EditCommand> randomEdit(std::mt19937& random, const Net& net, const Options& options,
                                      const Edition& edition) {
  const std::size_t cells = net.cellCount();
  const std::size_t connections = net.connectionCount();
  // The row and the column start at 20, well above the offsets of 2 and 3 that the test sets.
  const GridPlace place{std::uniform_int_distribution<std::int32_t>(20, 40)(random),
                        std::uniform_int_distribution<std::int32_t>(20, 40)(random)};
  // Six keys and a terminating zero: the `% 6` further down keeps the terminator from being picked
  // as a key.
  const char cellKeys[] = "varsgh";
  const char connectionKeys[] = "wdmlix";
  switch (std::uniform_int_distribution<int>(0, 8)(random)) {
    case 0:
      return addCell(net, place, edition);
    case 1:
      if (cells == 0) return std::nullopt;
      // One row down and two columns to the left. Near the edge such a move can be refused; the
      // empty result is then passed on and the test skips the step.
      return moveCells(net, someOf(random, cells, 3), {1, -2}, options);
    case 2:
      if (cells == 0) return std::nullopt;
      return removeCells(net, someOf(random, cells, 3));
    case 3:
      if (cells == 0) return std::nullopt;
      // Both picks are independent, so a cell may be connected to itself.
      return connectCells(net, someOf(random, cells, 1)[0], someOf(random, cells, 1)[0]);
    case 4:
      if (connections == 0) return std::nullopt;
      return removeConnections(net, someOf(random, connections, 3));
    case 5:
      if (cells == 0) return std::nullopt;
      return setCellField(net, someOf(random, cells, 4), cellKeys[random() % 6], 0.75, edition);
    case 6:
      if (connections == 0) return std::nullopt;
      return setConnectionField(net, someOf(random, connections, 4), connectionKeys[random() % 6],
                                3.0);
    case 7:
      if (cells == 0) return std::nullopt;
      return renameCell(net, someOf(random, cells, 1)[0], "Q" + std::to_string(random() % 99));
    default:
      if (cells == 0) return std::nullopt;
      return pasteCells(net, copyCells(net, someOf(random, cells, 4)), place, options, edition);
  }
}

// The seed is fixed, so round and step in a failure message lead back to the same sequence within
// one build. Both editions draw from the same generator, one after the other.
TEST(EditCommand, EachEditRevertsExactlyOverRandomSequences) {
  std::mt19937 random(424242);
  Options options;
  options.colOffset = 3;
  options.rowOffset = 2;
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    for (int round = 0; round < 30; ++round) {
      // The size runs through 0, 3, 6, 9, 12, 15 and the flag is set in every fifth round. As 6
      // and 5 share no factor, each size meets the set flag once in 30 rounds.
      const Net original = testing::randomNet(
          random, {static_cast<std::size_t>(round % 6) * 3, 4, round % 5 == 0}, options, *edition);
      // `history` holds one net more than `done` has edits: history[i] is the net before done[i]
      // and history[i + 1] the one after it. Skipped steps add to neither, which keeps the two
      // aligned.
      std::vector<Net> history{original};
      std::vector<EditCommand> done;
      for (int step = 0; step < 25; ++step) {
        std::optional<EditCommand> edit = randomEdit(random, history.back(), options, *edition);
        if (!edit) continue;
        Net after = applied(history.back(), *edit);
        ASSERT_TRUE(testing::sameNet(history.back(), reverted(after, *edit)))
            << edit->text << " (round " << round << ", step " << step << ")";
        // Redo gives the same net again.
        ASSERT_TRUE(testing::sameNet(after, applied(reverted(after, *edit), *edit))) << edit->text;
        // Both moves must stay behind the checks, which still read `after` and `edit`.
        history.push_back(std::move(after));
        done.push_back(std::move(*edit));
      }
      // Undoing everything, last first, walks back through every state.
      Net net = history.back();
      // The test comes before the decrement, so the body sees size - 1 down to 0, and the unsigned
      // index never wraps inside it, even when no edit was done.
      for (std::size_t i = done.size(); i-- > 0;) {
        // Each step reverts the result of the step before, not the stored net, so a small
        // deviation would be carried along instead of being hidden.
        net = reverted(net, done[i]);
        ASSERT_TRUE(testing::sameNet(history[i], net)) << done[i].text;
      }
    }
  }
}

// A small net: A (row 1, col 1) → B, B → A, C alone; list order C, B, A.
Net abc() {
  // B and C are copies of A and so share row 1. The fields not set here, such as the threshold,
  // keep their defaults, which later tests compare with.
  Cell a;
  a.name = "A";
  a.row = a.col = 1;
  Cell b = a;
  b.name = "B";
  b.col = 5;
  Cell c = a;
  c.name = "C";
  c.col = 9;
  Connection toB;
  toB.target = 1;
  toB.weight = toB.initialWeight = 2.0;
  Connection toA = toB;
  toA.target = 2;
  // The second list runs parallel to the cells: nothing for C, then B's connection to index 2,
  // then A's to index 1. Targets are list positions, so a changed list order needs new targets.
  return Net({c, b, a}, {{}, {toA}, {toB}});
}

TEST(NetEdits, NewCellIsTheListHeadWithExplicitValues) {
  const Net net = abc();
  const auto edit = addCell(net, {4, 6}, Edition::full());
  ASSERT_TRUE(edit);
  const Net after = applied(net, *edit);
  ASSERT_EQ(after.cellCount(), 4u);
  const Cell& z = after.cell(0);
  EXPECT_EQ(z.name, "Z1");
  EXPECT_EQ(z.row, 4);
  EXPECT_EQ(z.col, 6);
  EXPECT_EQ(z.threshold, 1.0);
  EXPECT_EQ(z.decay, 0.5);
  EXPECT_EQ(z.refractoryPeriod, 2);
  EXPECT_EQ(z.plasticity, 0.0);
  EXPECT_EQ(edit->text, "Zelle Z1 hinzuf\u00fcgen");
  // The old cells keep their order behind it, and B's connection still
  // reaches A.
  EXPECT_EQ(after.cell(3).name, "A");
  // The new head moves every old cell back by one: B from 1 to 2 and A from 2 to 3. B's connection
  // finds A only if its target was renumbered as well.
  EXPECT_EQ(after.cell(static_cast<std::size_t>(after.target(after.firstOutput(2)))).name, "A");
  // The basic edition's plasticity default.
  EXPECT_EQ(applied(net, *addCell(net, {0, 0}, Edition::basic())).cell(0).plasticity, 1.0);
}

TEST(NetEdits, FreeNamesSkipTakenOnesAndStopAtTheNameLength) {
  Cell cell;
  std::vector<Cell> cells;
  for (const char* name : {"Z1", "Z3", "Z03", "Z"}) {
    cell.name = name;
    cells.push_back(cell);
  }
  // Every cell needs an output list of its own, even an empty one.
  const Net net(cells, std::vector<std::vector<Connection>>(cells.size()));
  // Z1 and Z3 are taken. Z03 differs from Z3 as text and Z has no number, so neither blocks a
  // further name.
  EXPECT_EQ(freeCellNames(net, Edition::full(), 3), (std::vector<std::string>{"Z2", "Z4", "Z5"}));
  // Four characters: Z1 … Z999.
  EXPECT_EQ(freeCellNames(net, Edition::basic(), 2000).size(), 999u - 2u);
  // Of the 2000 names asked for only 997 exist, so the list comes back shorter than requested and
  // ends at the last name of four characters.
  EXPECT_EQ(freeCellNames(net, Edition::basic(), 2000).back(), "Z999");
}

TEST(NetEdits, RemovingACellTakesEveryConnectionFromAndToIt) {
  const Net net = abc();
  const EditCommand edit = removeCells(net, {2});  // A
  const Net after = applied(net, edit);
  ASSERT_EQ(after.cellCount(), 2u);
  EXPECT_EQ(after.cell(0).name, "C");
  EXPECT_EQ(after.cell(1).name, "B");
  // Both connections of the net touch A, one as its source and one as its target, so none may be
  // left.
  EXPECT_EQ(after.connectionCount(), 0u);
  EXPECT_EQ(edit.text, "Zelle A l\u00f6schen");
}

TEST(NetEdits, ANewConnectionHeadsItsOwnersListWithTheNewValues) {
  const Net net = abc();
  const EditCommand edit = connectCells(net, 1, 0);  // B → C
  const Net after = applied(net, edit);
  const auto outputs = after.outputList(1);
  // B already had its connection to A; the new one goes in front of it and the old one moves to
  // second place.
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].target, 0);
  EXPECT_EQ(outputs[0].weight, 1.0);
  EXPECT_EQ(outputs[0].initialWeight, 1.0);
  EXPECT_EQ(outputs[0].delay, 1);
  EXPECT_EQ(outputs[0].rule.maxWeight, 1.0);
  EXPECT_EQ(outputs[0].rule.weightFactor, 1.0);
  EXPECT_EQ(outputs[1].target, 2);
  EXPECT_EQ(edit.text, "Verbindung B \u2192 C hinzuf\u00fcgen");
  // A connection to itself is allowed.
  EXPECT_EQ(applied(net, connectCells(net, 0, 0)).target(0), 0);
}

TEST(NetEdits, SettingAFieldOnSeveralCellsAtOnce) {
  const Net net = abc();
  const EditCommand edit = setCellField(net, {0, 2}, 's', 7.5, Edition::full());
  const Net after = applied(net, edit);
  EXPECT_EQ(after.cell(0).threshold, 7.5);
  // B was not among the chosen cells and must keep the default, which abc() left untouched.
  EXPECT_EQ(after.cell(1).threshold, kUnsetReal);
  EXPECT_EQ(after.cell(2).threshold, 7.5);
  EXPECT_EQ(edit.text, "Schwelle von 2 Zellen \u00e4ndern");
  // A plasticity line sets the rest value too.
  const Net plastic = applied(net, setCellField(net, {1}, 'v', 0.25, Edition::full()));
  EXPECT_EQ(plastic.cell(1).plasticity, 0.25);
  EXPECT_EQ(plastic.cell(1).plasticityBase, 0.25);
  // A weight sets the initial weight with it.
  const Net heavier = applied(net, setConnectionField(net, {0}, 'w', 4.0));
  EXPECT_EQ(heavier.connection(0).weight, 4.0);
  EXPECT_EQ(heavier.connection(0).initialWeight, 4.0);
}

TEST(NetEdits, MovesStayOnEditablePlaces) {
  const Net net = abc();
  Options options;
  EXPECT_TRUE(moveCells(net, {0}, {2, 3}, options));
  // C stands in row 1, so two rows up would be row -1.
  EXPECT_FALSE(moveCells(net, {0}, {-2, 0}, options)) << "row below 0";
  options.rowOffset = 4;
  // Row 3 would be written as -1, which loads as "no place".
  EXPECT_FALSE(isEditablePlace({3, 0}, options));
  // Row 4 less the offset of 4 is written as 0, the lowest row that still counts as a place.
  EXPECT_TRUE(isEditablePlace({4, 0}, options));
  // C would land in row 3, which is now below the offset. The same two rows down were accepted
  // above, when the offset was still 0.
  EXPECT_FALSE(moveCells(net, {0}, {2, 0}, options));
}

TEST(NetEdits, PasteGivesNewNamesAndKeepsTheConnectionsAmongTheCopies) {
  const Net net = abc();
  const CellClipboard clipboard = copyCells(net, {1, 2});  // B and A
  ASSERT_EQ(clipboard.cells.size(), 2u);
  const auto edit = pasteCells(net, clipboard, {10, 20}, Options{}, Edition::full());
  ASSERT_TRUE(edit);
  const Net after = applied(net, *edit);
  ASSERT_EQ(after.cellCount(), 5u);
  EXPECT_EQ(after.cell(0).name, "Z1");
  EXPECT_EQ(after.cell(1).name, "Z2");
  // The place given is that of the copies' leftmost column and top row; the distances among them
  // stay. A goes from column 1 to 20, and B from 5 to 24.
  EXPECT_EQ(after.cell(0).col, 24);  // B was 4 columns right of A
  EXPECT_EQ(after.cell(1).col, 20);
  EXPECT_EQ(after.cell(1).row, 10);
  // Z1 (the copy of B) reaches Z2 (the copy of A) and back.
  EXPECT_EQ(after.target(after.firstOutput(0)), 1);
  // Inside the clipboard the targets had to change from positions in the net, 1 and 2, to
  // positions among the copies, 0 and 1.
  EXPECT_EQ(after.target(after.firstOutput(1)), 0);
  // The two old connections and their two copies; none runs between an original and a copy.
  EXPECT_EQ(after.connectionCount(), 4u);
  // A copy without the partner leaves the connection behind.
  EXPECT_TRUE(copyCells(net, {1}).outputs[0].empty());
}

TEST(NetEdits, CellNamesAreCheckedBeforeRenaming) {
  const Net net = abc();
  const Edition& basic = Edition::basic();
  // The function returns a description of the problem or nothing, so a false result means that the
  // name is accepted.
  EXPECT_FALSE(cellNameProblem(net, 0, "D", basic));
  EXPECT_FALSE(cellNameProblem(net, 0, "C", basic)) << "its own name";
  // Another cell of the net, the one at index 2, already has this name.
  EXPECT_TRUE(cellNameProblem(net, 0, "A", basic));
  EXPECT_TRUE(cellNameProblem(net, 0, "", basic));
  EXPECT_TRUE(cellNameProblem(net, 0, "A B", basic));
  EXPECT_TRUE(cellNameProblem(net, 0, "LONG1", basic));
  EXPECT_FALSE(cellNameProblem(net, 0, "LONG1", Edition::full()));
  // Stored names are one byte a character, as the loader cuts them.
  EXPECT_FALSE(cellNameProblem(net, 0, "GR\xDCN", basic));
  // Five bytes, one more than the basic edition stores. In UTF-8 even the name before it would
  // take five, so counting has to happen on the stored form.
  EXPECT_TRUE(cellNameProblem(net, 0, "GR\xDC\xDCN", basic));
}

TEST(NetEdits, UndoTextsShowStoredNamesAsUtf8) {
  const Net net = abc();
  // In Windows-1252 the byte E4 is ä and 80 is the euro sign. The second one tells that encoding
  // from Latin-1, where 80 is a control character.
  const EditCommand rename = renameCell(net, 0, "Z\xE4\x80");
  EXPECT_EQ(rename.text, "Zelle C in Z\xC3\xA4\xE2\x82\xAC umbenennen");
  // The later edits take the name from the net they are given, so the rename has to be applied
  // before their texts can show it.
  const Net renamed = applied(net, rename);
  EXPECT_EQ(removeCells(renamed, {0}).text, "Zelle Z\xC3\xA4\xE2\x82\xAC l\xC3\xB6schen");
  EXPECT_EQ(connectCells(renamed, 1, 0).text,
            "Verbindung B \xE2\x86\x92 Z\xC3\xA4\xE2\x82\xAC hinzuf\xC3\xBCgen");
}

}  // namespace
}  // namespace zellnetz
