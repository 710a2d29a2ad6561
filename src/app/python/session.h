// One simulation driven from Python: the program without a window, and what its steps left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "python_port.h"
#include "shell/check/check_warning.h"
#include "shell/program.h"
#include "step_history.h"
#include "views/canvas.h"
#include "views/font.h"

namespace zellnetz {

struct SessionSettings {
  // caption, net description file, input file, then the option letters
  std::vector<std::string> parameters;
  const Edition* edition = &Edition::full();
  int width = 1024;  // the window's outer size, as the batch driver's --size
  int height = 768;
  // The random generator's seed before the first step, as --seed.
  std::optional<std::uint32_t> seed;
};

// How a step command ended.
struct StepOutcome {
  std::uint64_t stepsRun = 0;
  std::optional<FileError> fileError;
  bool netError = false;     // the net has a missing cell: no step ran
  bool interrupted = false;  // keepGoing said no; the steps so far stand
};

// Called between two steps (outside of any step); false ends the command.
using KeepGoing = std::function<bool()>;

// The program as the headless driver runs it, on a canvas of the window's
// size. Every step it runs is recorded in the history. A session is used
// by one thread at a time.
class Session {
 public:
  Session(SessionSettings settings, std::unique_ptr<Font> font);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Ends running recordings and closes the log, as closing the window does.
  ~Session();

  // The start-up sequence (the window's first paint); the file error that
  // ended it.
  [[nodiscard]] FileStatus startUp();
  // "Neustart": the net and the input are read again.
  [[nodiscard]] FileStatus restart();

  // `count` presses of the space key.
  StepOutcome step(std::uint64_t count, const KeepGoing& keepGoing);
  // "u": steps until the input's stop marker or its end; none once the
  // input has ended.
  StepOutcome run(const KeepGoing& keepGoing);

  // "Zustandsausgabe" (zustand.txt), or the same dump to `path`.
  [[nodiscard]] FileStatus dump(const std::optional<std::string>& path);
  [[nodiscard]] FileStatus png(const std::string& path);
  // The net as it stands, saved as the window's "Netz speichern" saves it:
  // a description file that loads back to the same net, value for value.
  [[nodiscard]] FileStatus saveNet(const std::string& path) const;
  // The input file's records with the stimuli given by stimulate() put in,
  // saved to `path` as a canonical input file: run from step 0 on the same
  // net, it stimulates the same cells in the same steps.
  [[nodiscard]] FileStatus saveInput(const std::string& path) const;
  // The headless driver's --check warnings of the last start-up: the
  // command line's, the net file's, then the input file's.
  [[nodiscard]] FileResult<std::vector<CheckWarning>> check() const;
  // What the last start-up warned of, as the batch driver prints it.
  const std::vector<CheckWarning>& warnings() const { return program_.loadWarnings(); }

  // The cell named `name` (stored characters, cut as the input file cuts
  // names) is stimulated at the input phase of the next step; false when no
  // cell has that name.
  bool stimulate(const std::string& name);
  const Program& program() const { return program_; }
  const Net& net() const { return program_.simulation().net; }
  StepHistory& history() { return history_; }
  const StepHistory& history() const { return history_; }
  std::optional<std::uint32_t> clockSeed() const { return program_.clockSeed(); }

 private:
  // Whether steps can run now; sets the outcome's error when not.
  bool readyToStep(StepOutcome& outcome) const;
  // Records the step just completed, numbered one below the counter.
  void recordCompletedStep();

  std::unique_ptr<Font> font_;
  Canvas canvas_;
  PythonPort port_;
  Program program_;
  StepHistory history_;
  FileStatus startupError_;
};

}  // namespace zellnetz
