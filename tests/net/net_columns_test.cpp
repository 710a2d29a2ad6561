// The net keeps each distinct learning rule once; every connection must
// still read back exactly the values it was built with.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "net/net.h"

namespace zellnetz {
namespace {

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

Connection withRule(double factor, double maxWeight, double increment, std::int32_t window) {
  Connection c;
  c.target = 0;
  c.weight = c.initialWeight = 0.25;
  c.delay = 1;
  c.rule.weightFactor = factor;
  c.rule.maxWeight = maxWeight;
  c.rule.learnIncrement = increment;
  c.rule.window = window;
  return c;
}

TEST(NetColumns, RulesThatDifferOnlyInTheirBitsStayApart) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double otherNan = std::bit_cast<double>(bits(nan) | 1u);
  const std::vector<Connection> built{
      withRule(1.0, 0.0, -1.0, -1), withRule(1.0, -0.0, -1.0, -1),   withRule(1.0, 0.0, -1.0, -1),
      withRule(nan, 0.5, 0.1, 3),   withRule(otherNan, 0.5, 0.1, 3), withRule(0.999, 0.5, 0.1, 3),
      withRule(0.999, 0.5, 0.1, 4), withRule(1.0, -0.0, -1.0, -1),
  };
  Cell cell;
  cell.name = "A";
  const Net net({cell}, {built});

  ASSERT_EQ(net.connectionCount(), built.size());
  for (std::uint32_t k = 0; k < built.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bits(net.weightFactor(k)), bits(built[k].rule.weightFactor));
    EXPECT_EQ(bits(net.maxWeight(k)), bits(built[k].rule.maxWeight));
    EXPECT_EQ(bits(net.learnIncrement(k)), bits(built[k].rule.learnIncrement));
    EXPECT_EQ(net.window(k), built[k].rule.window);
    EXPECT_EQ(bits(net.weight(k)), bits(built[k].weight));
  }
  // Equal rules share one entry: the first and third connection, and the
  // second and the last.
  EXPECT_EQ(net.learningRules().size(), 6u);
  EXPECT_EQ(net.arrivalRecords()[0].learningRule, net.arrivalRecords()[2].learningRule);
  EXPECT_EQ(net.arrivalRecords()[1].learningRule, net.arrivalRecords()[7].learningRule);
}

}  // namespace
}  // namespace zellnetz
