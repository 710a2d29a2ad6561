// The order of the phases in one step, through the function every front end steps with.
#include "shell/run_step.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/small_nets.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::connectionTo;
using testing::netOf;
using testing::quietCell;

// Cells of threshold 10, so a stimulus sets the potential to 20.
Cell cellOfThresholdTen(std::string name) {
  Cell cell = quietCell(std::move(name));
  cell.threshold = 10.0;
  return cell;
}

// A excites B at once (delay 0). A is stimulated in step 0 and fires in
// step 1; B is stimulated in step 1. The input of step 1 is read before
// transport, so B holds the stimulus plus A's weight after step 1: 25, not
// the 20 of a stimulus that overwrote the arrival.
TEST(RunStep, InputIsReadBeforeTheSpikesOfTheStepArrive) {
  testing::TempDir dir;
  testing::writeFile(dir / "eingabe.txt", "A 0\r\nB 1\r\n.\r\n");
  Simulation sim;
  sim.replaceNet(
      netOf({cellOfThresholdTen("A"), cellOfThresholdTen("B")}, {{connectionTo(1, 5.0, 0)}, {}}));
  ASSERT_FALSE(sim.input.openInput((dir / "eingabe.txt").string(), Edition::full()));
  const Options options;
  Canvas canvas(640, 480, testing::testFont());
  StepDisplay display(options, Edition::full(), canvas);
  display.netLoaded(sim.net);

  ASSERT_FALSE(runStep(sim, display, options, Edition::full()));
  ASSERT_FALSE(runStep(sim, display, options, Edition::full()));
  EXPECT_EQ(sim.timeStep, 2);
  EXPECT_EQ(sim.net.cells()[1].potential, 25.0);
}

}  // namespace
}  // namespace zellnetz
