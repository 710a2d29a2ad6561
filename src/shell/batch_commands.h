// The headless driver's commands and exit statuses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/headless_port.h"
#include "shell/program.h"

namespace zellnetz {

// Exit statuses of the headless driver.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // a file error was reported (wins over 3)
inline constexpr int kExitUsage = 2;      // unknown batch option or malformed value
inline constexpr int kExitNetError = 3;   // a step or run command met the net error
inline constexpr int kExitNoFont = 4;     // no font to draw text with
inline constexpr int kExitWarnings = 6;   // --check found something to warn of

// The window commands that the headless driver can give, each named after
// the key or click it stands for.
enum class BatchCommandKind {
  Step,
  Run,
  RunAll,  // u again after every stop marker, up to the end of the input
  Restart,
  Dump,
  Picture,
  Png,
  LogOpen,
  LogClose,
  Redraw,
  RecordSpikes,
  RecordPotentials,
  RecordStop,
  ZoomFit,
  ZoomScale,
  Center,
};

struct BatchCommand {
  BatchCommandKind kind;
  std::uint64_t count = 1;  // presses of the space key for Step
  std::string path = {};    // the file of RecordSpikes and RecordPotentials, the cell of Center
  double scale = 1.0;       // the scale of ZoomScale
  friend bool operator==(const BatchCommand&, const BatchCommand&) = default;
};

struct BatchPlan {
  // The window program's parameters with the batch options taken out.
  std::vector<std::string> parameters;
  std::vector<BatchCommand> commands;
  int width = 1024;
  int height = 768;
  // The random generator's seed before the first step (--seed=N).
  std::optional<std::uint32_t> seed;
  // --check: load both files and warn of what they hold, run no command.
  bool check = false;
  // --quiet: the warnings of a load are not printed.
  bool quiet = false;
  // What the commands will do that is likely not meant, one German line
  // each without its line end: a recording started after the last command
  // that steps records nothing.
  std::vector<std::string> warnings;
  // --raster=FILE and --plot=FILE, written after the last command from what
  // the plots hold then; --trace=CELL, the cells whose potentials the plot
  // follows from the first step on.
  std::string rasterPath;
  std::string plotPath;
  std::vector<std::string> traces;

  bool keepsPlots() const { return !rasterPath.empty() || !plotPath.empty(); }
};

struct BatchParse {
  std::optional<BatchPlan> plan;
  std::string error;  // why the arguments were refused, when plan is empty
};

// `arguments` are the process's parameters without the program name. From
// the fourth on, every one that begins with "--" is a batch option and is
// taken out before the option letters are read. An option that needs a
// value takes it after "=" or as the next parameter (--seed 42); --step and
// --run take the next parameter only when it is a count or "all". When
// recordings are started and neither a command steps nor --record-stop
// ends them, a run until stop follows the last recording started.
[[nodiscard]] BatchParse parseBatchArguments(std::span<const std::string> arguments);

// Asked before every command and between the steps of "--step=N": true
// once the run is to end early. A run until stop asks through the port.
using StopQuery = std::function<bool()>;
// The third parameter begins with "--": the caption was left out, and the
// files would be read from the wrong places. The English reason, or nothing.
[[nodiscard]] std::optional<std::string> captionMissing(std::span<const std::string> arguments);

// The start-up (the window's first paint), the commands in order, then the
// window closes. Returns the exit status. A command that cannot be carried
// out for what the net holds (--center with a name no placed cell has)
// ends the commands with kExitUsage and says why in `problem`. Once
// `stopRequested` answers true, a run until stop ends after its step (the
// hook after each step of `port`, the program's window, asks it), and the
// commands left are not run; the window still closes, so recordings and
// the log end whole, the last step's rows included.
int runBatch(const BatchPlan& plan, Program& program, HeadlessPort& port, std::string& problem,
             const StopQuery& stopRequested = {});

}  // namespace zellnetz
