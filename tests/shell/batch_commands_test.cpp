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

// Feeds argument lists to parseBatchArguments and checks the resulting plan: the parameters left
// over, the commands in order, the window size, the seed and the warnings. Nothing is executed
// here. The first three parameters are taken as they stand, and options are recognised from the
// fourth on, which is why the lists begin with "D", "n", "e". A refused list gives no plan but an
// error text. Where no command steps, the parser may add a run itself, and several tables pin down
// when and where.
TEST(BatchArguments, CommandsKeepTheirOrderAndLeaveTheParametersAlone) {
  struct Case {
    Args arguments;
    Args parameters;
    std::vector<BatchCommand> commands;
    int width;
    int height;
  };
  // A plain "--step" counts as one step. In "--step k" the "k" is no number, so it stays a
  // parameter. Without "--size" the window is 1024 by 768.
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
    // Stops here when there is no plan, since the lines below dereference it, and prints the
    // parser's own error.
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->parameters, c.parameters);
    EXPECT_EQ(parse.plan->commands, c.commands);
    EXPECT_EQ(parse.plan->width, c.width);
    EXPECT_EQ(parse.plan->height, c.height);
    // The seed stays empty unless it is given, so a run without one can be told from a run with
    // seed 0.
    EXPECT_FALSE(parse.plan->seed);
  }
}

TEST(BatchArguments, TheSeedIsASettingOfTheWholeRun) {
  struct Case {
    const char* option;
    std::uint32_t seed;
  };
  // Both ends of the unsigned 32-bit range are accepted; 4294967296 is among the refused values of
  // the next test.
  const Case cases[] = {{"--seed=0", 0}, {"--seed=17", 17}, {"--seed=4294967295", 4294967295u}};
  for (const Case& c : cases) {
    // The seed comes after a command, yet it applies to the whole plan and does not appear in the
    // command list.
    BatchParse parse = parseBatchArguments(Args{"D", "n", "e", "--step", c.option});
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->seed, c.seed);
    EXPECT_EQ(parse.plan->commands, (std::vector<BatchCommand>{{Kind::Step, 1}}));
  }
}

TEST(BatchArguments, RefusesUnknownOptionsAndMalformedValues) {
  // Numbers must consist of digits alone, so signs, trailing letters and hex forms are refused, as
  // are values out of range. A size of 0 is refused although 0 steps are allowed. Options are
  // case-sensitive, and one that takes no value refuses one.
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
    // The valid "--run" in front shows that one bad option discards the whole plan, not just
    // itself.
    BatchParse parse = parseBatchArguments(Args{"D", "n", "e", "--run", option});
    EXPECT_FALSE(parse.plan);
    // The message must quote the option as it was typed, value included.
    EXPECT_NE(parse.error.find(option), std::string::npos);
  }
}

TEST(BatchArguments, ValuesMayFollowAsTheNextParameter) {
  struct Case {
    Args options;  // after "D", "n", "e"
    Args parameters;
    std::vector<BatchCommand> commands;
  };
  // Options that need a value take the next parameter whatever it looks like. "--step" and "--run"
  // can do without one, so they take it only if it fits: "--step 4" is four steps, while "--step
  // k" is one step and leaves "k" as a parameter.
  const Case cases[] = {
      {{"--record-spikes", "sp.csv", "--step", "4"},
       {"D", "n", "e"},
       {{Kind::RecordSpikes, 1, "sp.csv"}, {Kind::Step, 4}}},
      // A file name that looks like an option letter or begins with "--" is
      // still the value.
      {{"--record-potentials", "v", "--record-spikes", "--x.csv"},
       {"D", "n", "e"},
       {{Kind::RecordPotentials, 1, "v"}, {Kind::RecordSpikes, 1, "--x.csv"}, {Kind::Run}}},
      // --step and --run take the next parameter only when it is their value.
      {{"--step", "k", "--run", "v"}, {"D", "n", "e", "k", "v"}, {{Kind::Step, 1}, {Kind::Run}}},
      {{"--run", "all", "--dump"}, {"D", "n", "e"}, {{Kind::RunAll}, {Kind::Dump}}},
      {{"--run=all"}, {"D", "n", "e"}, {{Kind::RunAll}}},
      {{"--size", "640x480", "--seed", "42", "g"}, {"D", "n", "e", "g"}, {{Kind::Run}}},
  };
  for (const Case& c : cases) {
    Args arguments{"D", "n", "e"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    BatchParse parse = parseBatchArguments(arguments);
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->parameters, c.parameters);
    EXPECT_EQ(parse.plan->commands, c.commands);
  }
  // Size and seed do not show in the table's columns, so their spaced forms are checked here by
  // value.
  const BatchParse spaced =
      parseBatchArguments(Args{"D", "n", "e", "--size", "640x480", "--seed", "42"});
  ASSERT_TRUE(spaced.plan);
  EXPECT_EQ(spaced.plan->width, 640);
  EXPECT_EQ(spaced.plan->seed, 42u);
  // The value after a space is checked as after "=".
  for (const Args& bad :
       {Args{"--seed", "x"}, Args{"--size", "640"}, Args{"--record-spikes", ""}}) {
    Args arguments{"D", "n", "e"};
    arguments.insert(arguments.end(), bad.begin(), bad.end());
    const BatchParse parse = parseBatchArguments(arguments);
    EXPECT_FALSE(parse.plan) << bad[0];
    // The option's name is looked for, not its value, which is empty in one of the cases.
    EXPECT_NE(parse.error.find(bad[0]), std::string::npos) << parse.error;
  }
  const BatchParse last = parseBatchArguments(Args{"D", "n", "e", "--seed"});
  // With nothing after it, the option has no value to take, and the message shows the form with
  // "=".
  EXPECT_EQ(last.error, "--seed needs a value (--seed=VALUE)");
}

TEST(BatchArguments, RecordingsWithoutAStepRecordARunBeforeTheOtherCommands) {
  struct Case {
    Args options;
    std::vector<BatchCommand> commands;
  };
  // The added run goes directly behind the last recording. In the second case the first dump still
  // shows the state before any step, both recordings cover the run, and the PNG is drawn after it.
  const Case cases[] = {
      {{"--record-spikes=s.csv", "--dump"},
       {{Kind::RecordSpikes, 1, "s.csv"}, {Kind::Run}, {Kind::Dump}}},
      {{"--dump", "--record-spikes=s.csv", "--record-potentials=p.csv", "--png"},
       {{Kind::Dump},
        {Kind::RecordSpikes, 1, "s.csv"},
        {Kind::RecordPotentials, 1, "p.csv"},
        {Kind::Run},
        {Kind::Png}}},
      // A recording stopped before any step records nothing, as asked.
      {{"--record-spikes=s.csv", "--record-stop", "--dump"},
       {{Kind::RecordSpikes, 1, "s.csv"}, {Kind::RecordStop}, {Kind::Dump}}},
      // A command that steps says when the recording runs.
      {{"--record-spikes=s.csv", "--dump", "--step=2"},
       {{Kind::RecordSpikes, 1, "s.csv"}, {Kind::Dump}, {Kind::Step, 2}}},
      {{"--record-spikes=s.csv", "--run=all"}, {{Kind::RecordSpikes, 1, "s.csv"}, {Kind::RunAll}}},
      // Without a recording, --dump alone writes the state before any step.
      {{"--dump"}, {{Kind::Dump}}},
  };
  for (const Case& c : cases) {
    Args arguments{"D", "n", "e"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    BatchParse parse = parseBatchArguments(arguments);
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->commands, c.commands) << c.options[0];
  }
}

// A recording that no later command steps records only its header.
TEST(BatchArguments, ARecordingAfterTheLastStepIsWarnedOf) {
  const std::string late =
      " steht nach dem letzten Schritt: die Aufzeichnung erh\u00e4lt keinen "
      "Takt, nur die Kopfzeile";
  struct Case {
    Args options;
    std::vector<std::string> warnings;
  };
  // In the first case the 30 steps come before the recording, and because the list does have a
  // step, no run is added after it. In the second, s.csv is stepped by the run, while p.csv and
  // t.csv come later and are warned of in their order. A value given after a space is shown with
  // "=".
  const Case cases[] = {
      {{"--step=30", "--record-spikes=late.csv"}, {"Warnung: --record-spikes=late.csv" + late}},
      {{"--record-spikes=s.csv", "--run", "--record-potentials", "p.csv", "--dump",
        "--record-spikes=t.csv"},
       {"Warnung: --record-potentials=p.csv" + late, "Warnung: --record-spikes=t.csv" + late}},
      {{"--record-spikes=s.csv", "--step=2", "--record-potentials=p.csv", "--run=all"}, {}},
      // Without any step the driver runs until stop after the recording, or
      // a --record-stop ends it at once as asked.
      {{"--step=0", "--record-spikes=s.csv", "--step"}, {}},
      {{"--dump", "--record-spikes=s.csv"}, {}},
      {{"--record-spikes=s.csv", "--record-stop"}, {}},
  };
  for (const Case& c : cases) {
    Args arguments{"D", "n", "e"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    BatchParse parse = parseBatchArguments(arguments);
    // A warning does not refuse the arguments: the plan is still there and can be carried out.
    ASSERT_TRUE(parse.plan) << parse.error;
    EXPECT_EQ(parse.plan->warnings, c.warnings) << c.options[0];
  }
}

TEST(BatchArguments, AnOptionInPlaceOfTheInputFileMeansTheCaptionIsMissing) {
  // Three parameters are expected before any option: caption, net file and input file. With the
  // caption left out everything moves up one place, and "--check" lands where the input file
  // belongs.
  const auto missing = captionMissing(Args{"net.txt", "in.txt", "--check"});
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("caption is missing"), std::string::npos);
  EXPECT_NE(missing->find("--check"), std::string::npos);
  // Here the option is in fourth place, where options may begin.
  EXPECT_FALSE(captionMissing(Args{"D", "net.txt", "in.txt", "--check"}));
  // Too short to have a third parameter, so there is no option in its place to report.
  EXPECT_FALSE(captionMissing(Args{"D", "net.txt"}));
}

}  // namespace
}  // namespace zellnetz
