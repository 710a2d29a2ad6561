// Reading the headless driver's batch options and running them as window commands.
#include "shell/batch_commands.h"

#include "base/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "shell/command_table.h"

namespace zellnetz {

namespace {

// Largest side of the window in pixels; keeps the canvas allocation sane.
constexpr int kMaxSide = 16384;

// The whole text as a decimal number without sign, or nothing.
template <class T>
std::optional<T> parseUnsigned(std::string_view text) {
  T value{};
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "fit", or a scale from kMinScale to kMaxScale written as a decimal number.
std::optional<std::string> parseZoom(std::string_view option, BatchPlan& plan) {
  const std::string_view value = option.substr(7);
  if (value == "fit") {
    plan.commands.push_back({BatchCommandKind::ZoomFit});
    return std::nullopt;
  }
  double scale = 0.0;
  const bool digitFirst =
      !value.empty() && ((value.front() >= '0' && value.front() <= '9') || value.front() == '.');
  const auto [end, ec] =
      std::from_chars(value.data(), value.data() + value.size(), scale, std::chars_format::fixed);
  if (!digitFirst || ec != std::errc() || end != value.data() + value.size()) {
    return "malformed zoom in " + std::string(option) + " (fit, or a scale such as 0.5 or 2)";
  }
  if (!(scale >= kMinScale && scale <= kMaxScale)) {
    return "zoom out of range in " + std::string(option) + " (fit, or a scale from 0.00025 to 4)";
  }
  plan.commands.push_back({.kind = BatchCommandKind::ZoomScale, .scale = scale});
  return std::nullopt;
}

bool parseSize(std::string_view value, BatchPlan& plan) {
  const auto x = value.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = parseUnsigned<int>(value.substr(0, x));
  const auto height = parseUnsigned<int>(value.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide) {
    return false;
  }
  plan.width = *width;
  plan.height = *height;
  return true;
}

struct PlainOption {
  std::string_view name;
  BatchCommandKind kind;
};

constexpr PlainOption kPlainOptions[] = {
    {"--run", BatchCommandKind::Run},
    {"--restart", BatchCommandKind::Restart},
    {"--dump", BatchCommandKind::Dump},
    {"--picture", BatchCommandKind::Picture},
    {"--png", BatchCommandKind::Png},
    {"--log-open", BatchCommandKind::LogOpen},
    {"--log-close", BatchCommandKind::LogClose},
    {"--redraw", BatchCommandKind::Redraw},
    {"--record-stop", BatchCommandKind::RecordStop},
};

struct FileOption {
  std::string_view prefix;
  BatchCommandKind kind;
};

constexpr FileOption kFileOptions[] = {
    {"--record-spikes=", BatchCommandKind::RecordSpikes},
    {"--record-potentials=", BatchCommandKind::RecordPotentials},
};

// Options whose value may also come as the next parameter (GNU style).
constexpr std::string_view kValueOptions[] = {
    "--record-spikes", "--record-potentials", "--seed", "--size", "--raster", "--plot", "--trace"};

// The options that name the plots' outputs and cells.
struct PlotOption {
  std::string_view prefix;
  std::string_view what;  // for the message when the value is missing
};

constexpr PlotOption kPlotOptions[] = {
    {"--raster=", "file name"}, {"--plot=", "file name"}, {"--trace=", "cell name"}};

// The plot option's value into the plan; nothing when it is none of them.
std::optional<std::optional<std::string>> takePlotOption(std::string_view option, BatchPlan& plan) {
  for (const PlotOption& plot : kPlotOptions) {
    if (!option.starts_with(plot.prefix)) continue;
    const std::string value(option.substr(plot.prefix.size()));
    if (value.empty()) return "missing " + std::string(plot.what) + " in " + std::string(option);
    if (plot.prefix == "--raster=") plan.rasterPath = value;
    if (plot.prefix == "--plot=") plan.plotPath = value;
    if (plot.prefix == "--trace=") {
      if (plan.traces.size() == kMaxTraces) return "at most 8 cells may be traced (--trace)";
      plan.traces.push_back(value);
    }
    return std::optional<std::string>();
  }
  return std::nullopt;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Adds the batch option to the plan; an error text when it is refused.
std::optional<std::string> takeOption(std::string_view option, BatchPlan& plan) {
  for (const PlainOption& plain : kPlainOptions) {
    if (option == plain.name) {
      plan.commands.push_back({plain.kind});
      return std::nullopt;
    }
  }
  for (const FileOption& file : kFileOptions) {
    if (option.starts_with(file.prefix)) {
      const std::string_view path = option.substr(file.prefix.size());
      if (path.empty()) return "missing file name in " + std::string(option);
      plan.commands.push_back({file.kind, 1, std::string(path)});
      return std::nullopt;
    }
  }
  if (auto plot = takePlotOption(option, plan)) return *plot;
  if (option.starts_with("--seed=")) {
    plan.seed = parseUnsigned<std::uint32_t>(option.substr(7));
    if (!plan.seed) return "malformed seed in " + std::string(option);
    return std::nullopt;
  }
  if (option == "--check") {
    plan.check = true;
    return std::nullopt;
  }
  if (option == "--quiet") {
    plan.quiet = true;
    return std::nullopt;
  }
  if (option == "--run=all") {
    plan.commands.push_back({BatchCommandKind::RunAll});
    return std::nullopt;
  }
  if (option == "--step") {
    plan.commands.push_back({BatchCommandKind::Step, 1});
    return std::nullopt;
  }
  if (option.starts_with("--step=")) {
    const auto count = parseUnsigned<std::uint64_t>(option.substr(7));
    if (!count) return "malformed step count in " + std::string(option);
    plan.commands.push_back({BatchCommandKind::Step, *count});
    return std::nullopt;
  }
  if (option.starts_with("--zoom=")) return parseZoom(option, plan);
  if (option.starts_with("--center=")) {
    const std::string_view name = option.substr(9);
    if (name.empty()) return "missing cell name in " + std::string(option);
    plan.commands.push_back({.kind = BatchCommandKind::Center, .path = std::string(name)});
    return std::nullopt;
  }
  if (option.starts_with("--size=")) {
    if (!parseSize(option.substr(7), plan)) return "malformed size in " + std::string(option);
    return std::nullopt;
  }
  if (std::ranges::find(kValueOptions, option) != std::end(kValueOptions)) {
    return std::string(option) + " needs a value (" + std::string(option) + "=VALUE)";
  }
  return "unknown option " + std::string(option);
}

bool startsRecording(const BatchCommand& command) {
  return command.kind == BatchCommandKind::RecordSpikes ||
         command.kind == BatchCommandKind::RecordPotentials;
}

bool steps(const BatchCommand& command) {
  return command.kind == BatchCommandKind::Step || command.kind == BatchCommandKind::Run ||
         command.kind == BatchCommandKind::RunAll;
}

// Whether `option`, given without "=", takes the parameter after it as its
// value: always for an option that needs one, and for the optional values
// only when the parameter reads as one (a count after --step, "all" after
// --run), so that option letters after them stay option letters.
bool takesNextParameter(std::string_view option, const std::string* next) {
  if (next == nullptr) return false;
  if (option == "--step") return allDigits(*next);
  if (option == "--run") return *next == "all";
  return std::ranges::find(kValueOptions, option) != std::end(kValueOptions);
}

// A recording records the steps that run while it is on. When no command
// steps and no --record-stop says where recording ends, the run until stop
// follows the last recording started, so that "--record-spikes=FILE --dump"
// records the run before the dump. Without any command the driver runs
// until stop as well.
void addRunForRecordings(std::vector<BatchCommand>& commands) {
  const auto stopsRecording = [](const BatchCommand& c) {
    return c.kind == BatchCommandKind::RecordStop;
  };
  if (std::ranges::any_of(commands, steps) || std::ranges::any_of(commands, stopsRecording)) {
    return;
  }
  const auto lastStart = std::ranges::find_if(commands.rbegin(), commands.rend(), startsRecording);
  if (lastStart != commands.rend()) {
    commands.insert(lastStart.base(), {BatchCommandKind::Run});
  } else if (commands.empty()) {
    commands.push_back({BatchCommandKind::Run});
  }
}

// A recording started after the last command that steps records no step:
// its file gets the header alone. Without any command that steps (a
// recording that --record-stop ends at once) that is what was asked for.
std::vector<std::string> lateRecordingWarnings(const std::vector<BatchCommand>& commands) {
  const auto lastStep = std::ranges::find_if(commands.rbegin(), commands.rend(), steps);
  std::vector<std::string> warnings;
  if (lastStep == commands.rend()) return warnings;
  for (auto command = commands.rbegin(); command != lastStep; ++command) {
    if (!startsRecording(*command)) continue;
    const auto file = std::ranges::find(kFileOptions, command->kind, &FileOption::kind);
    warnings.insert(warnings.begin(),
                    "Warnung: " + std::string(file->prefix) + command->path +
                        " steht nach dem letzten Schritt: die Aufzeichnung erh\u00e4lt keinen "
                        "Takt, nur die Kopfzeile");
  }
  return warnings;
}

// The command text that a batch command clicks, if it is a click.
std::optional<CommandText> clickedText(BatchCommandKind kind) {
  switch (kind) {
    case BatchCommandKind::Restart:
      return CommandText::Restart;
    case BatchCommandKind::Dump:
      return CommandText::Dump;
    case BatchCommandKind::Picture:
      return CommandText::Print;
    case BatchCommandKind::LogOpen:
      return CommandText::OpenLog;
    case BatchCommandKind::LogClose:
      return CommandText::CloseLog;
    default:
      return std::nullopt;
  }
}

// As many presses of u as it takes to reach the end of the input; a file
// error, the net error or a request to stop ends it early, as it ends a
// single run.
void runThroughEveryStop(Program& program, const StopQuery& stopRequested) {
  while (program.started() && !program.inputEnded() && !program.fileErrorReported() &&
         !program.netErrorMet() && !(stopRequested && stopRequested())) {
    program.keyPressed('u');
  }
}

// Runs one command; a text saying why when it cannot be carried out.
std::optional<std::string> runCommand(const BatchCommand& command, Program& program,
                                      const StopQuery& stopRequested) {
  if (const std::optional<CommandText> text = clickedText(command.kind)) {
    // A click reaches a command text only while it is shown and uncovered.
    if (program.textClickable(*text)) (program.*commandText(*text).handler)();
    return std::nullopt;
  }
  switch (command.kind) {
    case BatchCommandKind::Step:
      for (std::uint64_t i = 0; i < command.count; ++i) {
        if (stopRequested && stopRequested()) break;
        program.keyPressed(' ');
      }
      break;
    case BatchCommandKind::Run:
      program.keyPressed('u');
      break;
    case BatchCommandKind::RunAll:
      runThroughEveryStop(program, stopRequested);
      break;
    case BatchCommandKind::Png:
      program.savePng();
      break;
    case BatchCommandKind::Redraw:
      program.redrawView();
      break;
    case BatchCommandKind::RecordSpikes:
      program.recordSpikes(command.path);
      break;
    case BatchCommandKind::RecordPotentials:
      program.recordPotentials(command.path);
      break;
    case BatchCommandKind::RecordStop:
      program.stopRecordings();
      break;
    case BatchCommandKind::ZoomFit:
      program.fitView();
      break;
    case BatchCommandKind::ZoomScale:
      program.zoomTo(command.scale);
      break;
    case BatchCommandKind::Center:
      // Before a completed start-up there is no net to look in.
      if (program.started() && !program.centreOnCell(command.path)) {
        return "no placed cell named " + command.path + " for --center=" + command.path;
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> captionMissing(std::span<const std::string> arguments) {
  if (arguments.size() < 3 || !arguments[2].starts_with("--")) return std::nullopt;
  return "the caption is missing: CAPTION NETFILE INPUTFILE come first, and " + arguments[2] +
         " stands where the input file belongs";
}

BatchParse parseBatchArguments(std::span<const std::string> arguments) {
  BatchPlan plan;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i >= 3 && argument.starts_with(kThreadsOption)) {
      // An option of the program itself, read with the option letters.
      if (!threadCountOf(argument)) return {std::nullopt, "malformed thread count in " + argument};
      plan.parameters.push_back(argument);
      continue;
    }
    if (i < 3 || !argument.starts_with("--")) {
      plan.parameters.push_back(argument);
      continue;
    }
    std::string option = argument;
    const std::string* next = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
    if (takesNextParameter(option, next)) {
      option += "=" + *next;
      ++i;
    }
    if (auto error = takeOption(option, plan)) return {std::nullopt, *error};
  }
  if (plan.check) {
    if (!plan.commands.empty()) return {std::nullopt, "--check runs no batch command"};
    return {std::move(plan), {}};
  }
  addRunForRecordings(plan.commands);
  plan.warnings = lateRecordingWarnings(plan.commands);
  return {std::move(plan), {}};
}

namespace {

// Before a completed start-up there is no net to look in.
std::optional<std::string> traceCells(const BatchPlan& plan, Program& program) {
  if (!program.started()) return std::nullopt;
  for (const std::string& name : plan.traces) {
    if (program.traceCell(name)) continue;
    std::string refusal = "no cell named ";
    refusal.append(name).append(" for --trace=").append(name);
    return refusal;
  }
  return std::nullopt;
}

void writePlots(const BatchPlan& plan, Program& program) {
  if (!plan.rasterPath.empty()) program.saveRaster(plan.rasterPath);
  if (!plan.plotPath.empty()) program.savePlot(plan.plotPath, plan.width, plan.height);
}

}  // namespace

int runBatch(const BatchPlan& plan, Program& program, HeadlessPort& port, std::string& problem,
             const StopQuery& stopRequested) {
  port.setAfterRunStep([&] {
    if (stopRequested && stopRequested()) program.requestStop();
  });
  if (plan.seed) program.fixSeed(*plan.seed);
  program.keepPlots(plan.keepsPlots());
  program.paint();
  if (auto refused = traceCells(plan, program)) problem = *refused;
  for (const BatchCommand& command : plan.commands) {
    if (!problem.empty() || (stopRequested && stopRequested())) break;
    if (auto refused = runCommand(command, program, stopRequested)) {
      problem = *refused;
      break;
    }
  }
  if (problem.empty()) writePlots(plan, program);
  program.windowClosing();
  port.setAfterRunStep({});
  if (!problem.empty()) return kExitUsage;
  if (program.fileErrorReported()) return kExitFileError;
  if (program.netErrorMet()) return kExitNetError;
  return kExitOk;
}

}  // namespace zellnetz
