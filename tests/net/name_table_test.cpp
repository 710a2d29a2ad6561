// The name tables: packing, collisions, growth and names too long to pack.
#include "net/name_table.h"

#include <gtest/gtest.h>

#include <string>

namespace zellnetz {
namespace {

using namespace std::string_literals;

TEST(NameTable, NamesDifferingOnlyInLengthOrZeroBytesStayApart) {
  NameTable table;
  const std::string names[] = {""s, "A"s, "A\0"s, "\0A"s, "\0"s, "ABCDEFG"s, "ABCDEF"s};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    table.assign(names[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(table.find(names[i]), static_cast<std::int32_t>(i)) << i;
  }
  EXPECT_EQ(table.find("B"), kNoCell);
  EXPECT_EQ(table.find("ABCDEFGH"), kNoCell);
}

TEST(NameTable, LaterAssignmentWinsAcrossGrowth) {
  NameTable table;
  EXPECT_EQ(table.find("x"), kNoCell);
  for (std::int32_t i = 0; i < 5000; ++i) table.assign(std::to_string(i % 3000), i);
  for (std::int32_t i = 0; i < 3000; ++i) {
    const std::int32_t expected = i < 2000 ? i + 3000 : i;
    ASSERT_EQ(table.find(std::to_string(i)), expected) << i;
  }
}

TEST(NameTable, ReservedRoomHoldsEveryNameWithoutGrowing) {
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
  index.reserve(4);
  const std::string names[] = {"ABCDEFG"s, "ABCDEFGH"s, "ABCDEFGHIJKLMNOP"s, "A\0BCDEFGH"s, ""s};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    index.assign(names[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(index.find(names[i]), static_cast<std::int32_t>(i)) << i;
  }
  EXPECT_EQ(index.find("ABCDEFGHI"), kNoCell);
  EXPECT_EQ(index.find("ABCDEF"), kNoCell);
  index.assign("ABCDEFGH", 9);
  EXPECT_EQ(index.find("ABCDEFGH"), 9);
}

}  // namespace
}  // namespace zellnetz
