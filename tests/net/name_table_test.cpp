// The name tables: packing, collisions, growth and names too long to pack.
#include "net/name_table.h"

#include <gtest/gtest.h>

#include <string>

namespace zellnetz {
namespace {

using namespace std::string_literals;

// Gives each name its place in `names` as its cell, then finds each one.
template <class Table, std::size_t N>
void expectEachNameFindsItsPlace(Table& table, const std::string (&names)[N]) {
  // Stores the whole set before the first lookup, so a name that overwrote another's entry shows
  // up as a wrong index. The names must be distinct, since a repeated one would return its later
  // index.
  for (std::size_t i = 0; i < N; ++i) table.assign(names[i], static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_EQ(table.find(names[i]), static_cast<std::int32_t>(i)) << i;
  }
}

TEST(NameTable, NamesDifferingOnlyInLengthOrZeroBytesStayApart) {
  NameTable table;
  // The s suffix keeps the zero bytes: "A\0"s has length two, while a conversion from a plain
  // literal would stop after the A.
  const std::string names[] = {""s, "A"s, "A\0"s, "\0A"s, "\0"s, "ABCDEFG"s, "ABCDEF"s};
  expectEachNameFindsItsPlace(table, names);
  EXPECT_EQ(table.find("B"), kNoCell);
  EXPECT_EQ(table.find("ABCDEFGH"), kNoCell);
}

TEST(NameTable, LaterAssignmentWinsAcrossGrowth) {
  NameTable table;
  EXPECT_EQ(table.find("x"), kNoCell);
  for (std::int32_t i = 0; i < 5000; ++i) table.assign(std::to_string(i % 3000), i);
  for (std::int32_t i = 0; i < 3000; ++i) {
    // Names below 2000 are assigned twice: "5" gets 5 and later 3005, while "2500" is assigned
    // once and keeps 2500.
    const std::int32_t expected = i < 2000 ? i + 3000 : i;
    ASSERT_EQ(table.find(std::to_string(i)), expected) << i;
  }
}

TEST(NameTable, ReservedRoomHoldsEveryName) {
  NameTable table;
  table.reserve(1000);
  for (std::int32_t i = 0; i < 1000; ++i) table.assign("N" + std::to_string(i), i);
  for (std::int32_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(table.find("N" + std::to_string(i)), i) << i;
  }
  EXPECT_EQ(table.find("N1000"), kNoCell);
}

TEST(CellNameIndex, NamesOnBothSidesOfThePackedLengthAreFoundExactly) {
  CellNameIndex index;
  // Five names follow, one more than the room reserved, so the index must also take names past
  // that count.
  index.reserve(4);
  const std::string names[] = {"ABCDEFG"s, "ABCDEFGH"s, "ABCDEFGHIJKLMNOP"s, "A\0BCDEFGH"s, ""s};
  expectEachNameFindsItsPlace(index, names);
  EXPECT_EQ(index.find("ABCDEFGHI"), kNoCell);
  EXPECT_EQ(index.find("ABCDEF"), kNoCell);
  index.assign("ABCDEFGH", 9);
  EXPECT_EQ(index.find("ABCDEFGH"), 9);
}

}  // namespace
}  // namespace zellnetz
