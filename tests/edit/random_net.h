// Random nets as loading makes them, and a field-by-field comparison of two nets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "base/edition.h"
#include "base/options.h"
#include "net/net.h"

namespace zellnetz::testing {

struct RandomNetShape {
  std::size_t cells = 12;
  std::size_t maxOutputs = 5;
  bool missingTargets = false;  // some connections name no cell
};

// Unique names, places as loading gives them under `options` (or unset),
// values of every kind (short decimals, long fractions, tiny and huge
// magnitudes, negative zero, unset), defaults applied as loading does.
Net randomNet(std::mt19937& random, const RandomNetShape& shape, const Options& options,
              const Edition& edition);

// Every field of every cell and connection, in list order; reals compared
// bit for bit (the sign of zero counts).
::testing::AssertionResult sameNet(const Net& expected, const Net& actual);

}  // namespace zellnetz::testing
