// The headless driver's arguments and commands.
#include "shell/batch_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zellnetz {
namespace {

using Kind = BatchCommandKind;
using Args = std::vector<std::string>;

TEST(BatchArguments, CommandsKeepTheirOrderAndLeaveTheParametersAlone) {
  struct Case {
    Args arguments;
    Args parameters;
    std::vector<BatchCommand> commands;
    int width;
    int height;
  };
  const Case cases[] = {
      // No command: a run until stop.
      {{"Demo", "n", "e", "v"}, {"Demo", "n", "e", "v"}, {{Kind::Run}}, 1024, 768},
      {{"Demo", "n", "e", "--size=640x480"}, {"Demo", "n", "e"}, {{Kind::Run}}, 640, 480},
      {{"Demo", "n", "e", "--step", "k", "--step=3", "--step=0"},
       {"Demo", "n", "e", "k"},
       {{Kind::Step, 1}, {Kind::Step, 3}, {Kind::Step, 0}},
       1024,
       768},
      {{"D", "n", "e", "--log-open", "--run", "--log-close", "--dump", "--picture", "--png",
        "--restart", "--redraw"},
       {"D", "n", "e"},
       {{Kind::LogOpen},
        {Kind::Run},
        {Kind::LogClose},
        {Kind::Dump},
        {Kind::Picture},
        {Kind::Png},
        {Kind::Restart},
        {Kind::Redraw}},
       1024,
       768},
      // A batch option is never an option letter's value: "P" keeps no value.
      {{"D", "n", "e", "P", "--step=2", "50"},
       {"D", "n", "e", "P", "50"},
       {{Kind::Step, 2}},
       1024,
       768},
      // The recordings are commands in order; the file name is taken whole.
      {{"D", "n", "e", "--step", "--record-spikes=a b=c.csv", "--record-potentials=/t/p.csv",
        "--step=2", "--record-stop"},
       {"D", "n", "e"},
       {{Kind::Step, 1},
        {Kind::RecordSpikes, 1, "a b=c.csv"},
        {Kind::RecordPotentials, 1, "/t/p.csv"},
        {Kind::Step, 2},
        {Kind::RecordStop}},
       1024,
       768},
      // Recordings alone record a run until stop.
      {{"D", "n", "e", "--record-potentials=p.csv"},
       {"D", "n", "e"},
       {{Kind::RecordPotentials, 1, "p.csv"}, {Kind::Run}},
       1024,
       768},
      // Before the fourth parameter "--" is a file name.
      {{"--run", "--dump", "--step"}, {"--run", "--dump", "--step"}, {{Kind::Run}}, 1024, 768},
      {{}, {}, {{Kind::Run}}, 1024, 768},
  };
  for (const Case& c : cases) {
    BatchParse parse = parseBatchArguments(c.arguments);
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->parameters, c.parameters);
    EXPECT_EQ(parse.plan->commands, c.commands);
    EXPECT_EQ(parse.plan->width, c.width);
    EXPECT_EQ(parse.plan->height, c.height);
    EXPECT_FALSE(parse.plan->seed);
  }
}

TEST(BatchArguments, TheSeedIsASettingOfTheWholeRun) {
  struct Case {
    const char* option;
    std::uint32_t seed;
  };
  const Case cases[] = {{"--seed=0", 0}, {"--seed=17", 17}, {"--seed=4294967295", 4294967295u}};
  for (const Case& c : cases) {
    BatchParse parse = parseBatchArguments(Args{"D", "n", "e", "--step", c.option});
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->seed, c.seed);
    EXPECT_EQ(parse.plan->commands, (std::vector<BatchCommand>{{Kind::Step, 1}}));
  }
}

TEST(BatchArguments, RefusesUnknownOptionsAndMalformedValues) {
  const char* const refused[] = {
      "--steps",
      "--step=",
      "--step=-1",
      "--step=+2",
      "--step=2x",
      "--step=99999999999999999999",
      "--size=",
      "--size=640",
      "--size=0x480",
      "--size=640x",
      "--size=640x480x",
      "--size=-640x480",
      "--size=99999x480",
      "--",
      "--RUN",
      "--run=1",
      "--seed",
      "--seed=",
      "--seed=-1",
      "--seed=4294967296",
      "--seed=0x10",
      "--record-spikes=",
      "--record-potentials=",
      "--record-spikes",
      "--record-stop=x",
  };
  for (const char* option : refused) {
    SCOPED_TRACE(option);
    BatchParse parse = parseBatchArguments(Args{"D", "n", "e", "--run", option});
    EXPECT_FALSE(parse.plan);
    EXPECT_NE(parse.error.find(option), std::string::npos);
  }
}

}  // namespace
}  // namespace zellnetz
