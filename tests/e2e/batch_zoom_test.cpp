// zellnetz-batch's --zoom and --center: what they accept, refuse and draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;

// The tail goes last, after --step=3, so a --png in it draws the net as it stands after three
// steps.
Args chainArguments(const Args& tail) {
  Args arguments{"Demo",
                 (testing::sourceDir() / "examples/chain_net.txt").string(),
                 (testing::sourceDir() / "examples/chain_input.txt").string(),
                 "v",
                 "--size=400x300",
                 "--step=3"};
  arguments.insert(arguments.end(), tail.begin(), tail.end());
  return arguments;
}

TEST(BatchZoom, MalformedValuesAreRefusedBeforeAnythingRuns) {
  // 1e2 and 2x begin with a valid digit, so a parser that stops at the first bad character would
  // let them through. 4.5 is refused although 0.5 is accepted further down.
  const std::string cases[] = {"--zoom=",    "--zoom=fitt", "--zoom=0",  "--zoom=-2", "--zoom=4.5",
                               "--zoom=1e2", "--zoom=nan",  "--zoom=2x", "--center="};
  for (const std::string& option : cases) {
    // A fresh directory for each case, or a file left by one would fail the emptiness check of the
    // next.
    testing::TempDir dir;
    const testing::BatchOutcome outcome =
        testing::runBatchProcess(dir.path(), chainArguments({option, "--png"}));
    EXPECT_EQ(outcome.status, 2) << option;
    EXPECT_NE(outcome.standardError.find(option), std::string::npos) << outcome.standardError;
    // Stricter than looking for bild.png: even protok.txt, which a start-up writes, must be
    // absent.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << option;
  }
}

TEST(BatchZoom, ACellNotInTheNetEndsTheCommands) {
  testing::TempDir dir;
  const testing::BatchOutcome outcome =
      testing::runBatchProcess(dir.path(), chainArguments({"--center=K9", "--png"}));
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.standardError.find("no placed cell named K9"), std::string::npos)
      << outcome.standardError;
  // Only the picture is ruled out here, since K9 can be looked up only once the net is loaded.
  EXPECT_FALSE(std::filesystem::exists(dir / "bild.png"));
}

// --zoom=1 is the picture without zoom; a zoom and a centred cell change it.
TEST(BatchZoom, ScaleOneIsThePictureWithoutZoom) {
  const auto picture = [](const Args& tail) {
    testing::TempDir dir;
    const testing::BatchOutcome outcome =
        testing::runBatchProcess(dir.path(), chainArguments(tail));
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which this string-returning
    // lambda cannot do.
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    return testing::readFile(dir / "bild.png");
  };
  const std::string plain = picture({"--png"});
  EXPECT_EQ(picture({"--zoom=1", "--png"}), plain);
  EXPECT_NE(picture({"--zoom=2", "--center=K3", "--png"}), plain);
  EXPECT_NE(picture({"--zoom=fit", "--png"}), plain);
  EXPECT_NE(picture({"--zoom=0.5", "--png"}), plain);
}

}  // namespace
}  // namespace zellnetz
