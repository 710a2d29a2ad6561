// Counts with their nouns: the singular for exactly one, the plural else.
#include "base/counted_noun.h"

#include <gtest/gtest.h>

namespace zellnetz {
namespace {

TEST(CountedNoun, SingularForExactlyOne) {
  const struct {
    std::int64_t count;
    const char* text;
  } cases[] = {{0, "0 Verbindungen"},   {1, "1 Verbindung"},
               {2, "2 Verbindungen"},   {-1, "-1 Verbindungen"},
               {21, "21 Verbindungen"}, {10'000'000'000, "10000000000 Verbindungen"}};
  for (const auto& c : cases) {
    EXPECT_EQ(countedNoun(c.count, "Verbindung", "Verbindungen"), c.text) << c.count;
  }
}

}  // namespace
}  // namespace zellnetz
