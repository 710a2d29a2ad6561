// Reading parameters and option letters into Options.
#include "base/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/run_pace.h"

namespace zellnetz {
namespace {

// Every option value in one line, so a table row states the whole outcome.
std::string summary(const CommandLine& line) {
  const Options& o = line.options;
  auto flag = [](bool on) { return on ? "1" : "0"; };
  return std::string("v") + flag(o.netView) + " V" + flag(o.netViewWeights) + " m" +
         flag(o.matrixView) + "/" + std::to_string(o.matrixBlockSize) + " g" + flag(o.graph) +
         " G" + flag(o.graphBars) + " k" + flag(o.spikeList) + " c" + flag(o.bitmapPicture) + " d" +
         std::to_string(o.traceStart) + " R" + std::to_string(o.graphGroup) + " P" +
         std::to_string(o.transport) + " Z" + std::to_string(o.slowDown) + " x" +
         std::to_string(o.colOffset) + " y" + std::to_string(o.rowOffset) + " seed" +
         flag(line.seedFromClock);
}

constexpr const char* kDefaults = "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0";

std::vector<std::string> withFiles(std::vector<std::string> options) {
  std::vector<std::string> parameters = {"Titel", "netz.txt", "eingabe.txt"};
  parameters.insert(parameters.end(), options.begin(), options.end());
  return parameters;
}

struct Case {
  std::vector<std::string> options;
  std::string full;   // outcome in the full edition
  std::string basic;  // outcome in the basic edition, where it differs
};

TEST(ReadCommandLine, OptionTable) {
  const Case cases[] = {
      {{}, kDefaults, ""},
      {{"v"}, "v1 V0 m0/1 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0", ""},
      {{"V", "g", "G", "k", "c"}, "v0 V1 m0/1 g1 G1 k1 c1 d1 R0 P100 Z0 x0 y0 seed0", ""},
      // The rest of an option parameter is ignored.
      {{"verbose", "clear"}, "v1 V0 m0/1 g0 G0 k0 c1 d1 R0 P100 Z0 x0 y0 seed0", ""},
      {{"d", "5", "Z", "3", "x", "-2", "y", "7"},
       "v0 V0 m0/1 g0 G0 k0 c0 d5 R0 P100 Z3 x-2 y7 seed0",
       ""},
      {{"p", "50"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P50 Z0 x0 y0 seed0", ""},
      {{"P", "70"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P70 Z0 x0 y0 seed1", ""},
      {{"p", "50", "P", "70"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P70 Z0 x0 y0 seed1", ""},
      {{"P", "70", "p", "50"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P50 Z0 x0 y0 seed1", ""},
      {{"m", "3"},
       "v0 V0 m1/3 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0",
       // Not an option here: "3" is looked at as a parameter of its own.
       kDefaults},
      {{"m", "v"},
       "v0 V0 m1/1 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0",
       "v1 V0 m0/1 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0"},
      // Values that do not parse take their fallbacks.
      {{"P", "abc"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed1", ""},
      {{"d", "v"}, kDefaults, ""},
      {{"Z", "1.5", "x", "9x", "y", "99999999999"}, kDefaults, ""},
      {{"g", "R", "x"}, "v0 V0 m0/1 g1 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0", ""},
      // A value option as the last parameter reads -1.
      {{"P"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P-1 Z0 x0 y0 seed1", ""},
      {{"m"}, "v0 V0 m1/-1 g0 G0 k0 c0 d1 R0 P100 Z0 x0 y0 seed0", kDefaults},
      {{"d", ""}, "v0 V0 m0/1 g0 G0 k0 c0 d-1 R0 P100 Z0 x0 y0 seed0", ""},
      // "R" needs a graph.
      {{"R", "5"}, kDefaults, ""},
      {{"R", "5", "g"}, "v0 V0 m0/1 g1 G0 k0 c0 d1 R5 P100 Z0 x0 y0 seed0", ""},
      {{"G", "R", "5"}, "v0 V0 m0/1 g0 G1 k0 c0 d1 R5 P100 Z0 x0 y0 seed0", ""},
      // Values are the first word of their parameter, hexadecimal allowed.
      {{"d", " 12 34"}, "v0 V0 m0/1 g0 G0 k0 c0 d12 R0 P100 Z0 x0 y0 seed0", ""},
      {{"x", "$10"}, "v0 V0 m0/1 g0 G0 k0 c0 d1 R0 P100 Z0 x16 y0 seed0", ""},
      // Not options: a leading minus, other letters, empty parameters.
      {{"-v", "", "q", "K", "C", "X", "3"}, kDefaults, ""},
      // The value parameter is never an option of its own.
      {{"Z", "v", "x", "k"}, kDefaults, ""},
  };
  for (const auto& c : cases) {
    const auto parameters = withFiles(c.options);
    std::string what;
    for (const auto& option : c.options) what += "[" + option + "]";
    EXPECT_EQ(summary(readCommandLine(parameters, Edition::full())), c.full) << "full " << what;
    EXPECT_EQ(summary(readCommandLine(parameters, Edition::basic())),
              c.basic.empty() ? c.full : c.basic)
        << "basic " << what;
  }
}

TEST(ReadCommandLine, PositionalParametersAreUsedWhole) {
  const std::string longName(400, 'n');
  const std::vector<std::string> parameters = {"Mein Netz", longName + ".txt", "ein gabe.txt"};
  const CommandLine line = readCommandLine(parameters, Edition::full());
  EXPECT_EQ(line.options.caption, "Mein Netz");
  EXPECT_EQ(line.options.netFile, longName + ".txt");
  EXPECT_EQ(line.options.inputFile, "ein gabe.txt");
}

TEST(ReadCommandLine, MissingParametersAreEmpty) {
  for (std::size_t count = 0; count <= 2; ++count) {
    std::vector<std::string> parameters = {"Titel", "netz.txt"};
    parameters.resize(count);
    const CommandLine line = readCommandLine(parameters, Edition::full());
    EXPECT_EQ(line.options.caption, count > 0 ? "Titel" : "");
    EXPECT_EQ(line.options.netFile, count > 1 ? "netz.txt" : "");
    EXPECT_EQ(line.options.inputFile, "");
    EXPECT_EQ(summary(line), kDefaults);
  }
}

TEST(ReadCommandLine, OptionsStandOnlyFromTheFourthParameterOn) {
  const std::vector<std::string> parameters = {"v", "g", "k"};
  EXPECT_EQ(summary(readCommandLine(parameters, Edition::full())), kDefaults);
}

// --pause=MS picks the longest pause of the list of + and - that is not
// longer; the option letters around it read as before.
TEST(StartPause, ChoosesTheLongestListedPauseNotLongerThanAsked) {
  struct PauseCase {
    std::vector<std::string> parameters;
    std::optional<int> asked;
    int pauseMs;
  };
  const PauseCase cases[] = {
      {{"T", "n", "e", "v", "--pause=200"}, 200, 200},
      {{"T", "n", "e", "--pause=150", "g"}, 150, 100},
      {{"T", "n", "e", "--pause=5000"}, 5000, 1000},
      {{"T", "n", "e", "--pause=0"}, 0, 0},
      // The last one counts; malformed values are left alone.
      {{"T", "n", "e", "--pause=20", "--pause=x", "--pause=-3"}, 20, 20},
      {{"T", "n", "e", "--pause="}, std::nullopt, 0},
      // Only from the fourth parameter on, as the option letters.
      {{"--pause=200", "n", "e"}, std::nullopt, 0},
  };
  for (const PauseCase& c : cases) {
    EXPECT_EQ(startPause(c.parameters), c.asked) << c.parameters.back();
    RunPace pace;
    if (c.asked) pace.startAt(*c.asked);
    EXPECT_EQ(pace.pauseMs(), c.pauseMs) << c.parameters.back();
  }
  const std::vector<std::string> withLetters = {"T", "n", "e", "v", "--pause=200", "g"};
  const CommandLine line = readCommandLine(withLetters, Edition::full());
  EXPECT_TRUE(line.options.netView);
  EXPECT_TRUE(line.options.graph);
}

}  // namespace
}  // namespace zellnetz
