// The program's commands that drive the run from outside the input file: stimuli given by hand.
#include "shell/program.h"

namespace zellnetz {

bool Program::stimulate(const std::string& name) {
  if (!started() || name.empty() || sim_.net.findCell(name) == kNoCell) return false;
  // The input phase that comes next is the one of the step the counter names.
  if (!sim_.givenStimuli.waiting(name, sim_.timeStep)) sim_.givenStimuli.give(name, sim_.timeStep);
  lastStimulus_ = InputRecord{name, sim_.timeStep};
  return true;
}

}  // namespace zellnetz
