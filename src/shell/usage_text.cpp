// The usage and version texts of the window program and the headless driver.
#include "shell/usage_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "shell/batch_commands.h"
#include "shell/key_table.h"
#include "shell/option_table.h"

namespace zellnetz {

namespace {

// Makes the usage text, the synopsis and the exit status lists from constant tables and from the
// option and key tables. Each section turns its table into Rows, pairs of a left and a right text,
// which table() lays out in two aligned, wrapped columns. usageText joins the sections in print
// order; the front end chooses those that differ, and the edition decides which options are
// listed.
constexpr const char* kThreadsEffect =
    "not a command: the engine's threads, 1 to 256 (default: the machine's hardware "
    "threads, at most 8); every count gives the same results";

// The rows print in this order, and the longest left text sets the column for all of them:
// "--record-potentials=FILE" has 24 characters, so the effects start after 28 places and have 51
// left per line.
constexpr BatchCommandDescription kBatchCommands[] = {
    {"--step[=N]", "N steps, as N presses of the space key (default 1; also --step N)"},
    {"--run[=all]",
     "the key u: steps until a stop marker *** or the end of the input; with =all (or "
     "--run all) on through every stop marker to the end of the input"},
    {"--restart", "\"Neustart\": reads the net again and restarts the input"},
    {"--dump", "\"Zustandsausgabe\": writes the net with its learned values to zustand.txt"},
    {"--picture", "\"Druckausgabe\": writes bild.pcl (bild.bmp with option c)"},
    {"--png", "the key b: writes the whole window to bild.png, as the view shows it"},
    {"--zoom=fit|F",
     "the net or matrix view zoomed: fit shows the whole net (an overview below 1:1), F is "
     "the scale (1 is 1:1, 2 doubles; 0.00025 to 4); give it before --png"},
    {"--center=CELL",
     "the named cell in the middle of the net or matrix view, at the zoom given before"},
    {"--log-open", "\"Logfile öffnen\": writes the table or spike list to logfile.txt"},
    {"--log-close", "\"Logfile schließen\": closes logfile.txt"},
    {"--redraw", "a click on the window: draws the view and the command bar again"},
    {"--record-spikes=FILE",
     "from here on, every firing as a CSV row step,position,cell into FILE"},
    {"--record-potentials=FILE",
     "from here on, every cell's potential after each step as a CSV row into FILE"},
    {"--record-stop", "ends both recordings (they also end whole after the last command)"},
    {"--raster=FILE",
     "after the last command: the spike raster of the steps the plots hold as a PNG, a "
     "black pixel per firing (step x cell; bins beyond 4096 pixels a side)"},
    {"--plot=FILE",
     "after the last command: the plot window \"Verlauf\" at --size as a PNG (raster, "
     "firing rate, traces)"},
    {"--trace=CELL", "not a command: the plot follows CELL's potential (up to 8, repeatable)"},
    {"--seed=N",
     "not a command: the random generator's seed before the first step, in place of the "
     "clock's with option P (which prints its seed as \"Startwert: N\")"},
    {"--size=WxH", "not a command: the window's size in pixels (default 1024x768)"},
    {"--threads=N", kThreadsEffect},
    {"--quiet", "not a command: the warnings of each load (what --check warns of) are not printed"},
    {"--check",
     "instead of commands: loads both files without a step and warns, with file and line, "
     "of what loads without error but likely not as meant"},
};

constexpr ExitStatusDescription kBatchStatuses[] = {
    {kExitOk, "nothing went wrong"},
    {kExitFileError, "a file error was reported (wins over 3)"},
    {kExitUsage, "no parameter, an unknown batch option or a malformed value: nothing ran"},
    {kExitNetError,
     "a step (or --check) met a net with a missing cell: each one is named on "
     "standard error with its line"},
    {kExitNoFont, "no font was found to draw text with"},
    {kExitWarnings, "--check warned of something"},
};

constexpr ExitStatusDescription kWindowStatuses[] = {
    {0, "the window was closed"},
    {1, "no font was found to draw text with"},
    {2, "no display: the window cannot be opened"},
};

constexpr std::pair<std::string_view, std::string_view> kParameters[] = {
    {"CAPTION", "the window's caption"},
    {"NETFILE", "the net description file"},
    {"INPUTFILE", "the input file: stimuli, stop markers ***, end marker ."},
};

using Rows = std::vector<std::pair<std::string, std::string>>;

constexpr std::size_t kLineWidth = 79;

// Two columns, the second one aligned after the widest first one and
// wrapped at word ends to keep lines within kLineWidth.
std::string table(const Rows& rows) {
  std::size_t width = 0;
  // Sizes are in bytes, so the columns line up for ASCII left texts; on the right an "ö" counts as
  // two and only makes its line wrap earlier.
  for (const auto& row : rows) width = std::max(width, row.first.size());
  // The 4 are the two spaces before the left text and the two after the widest one; the padding
  // below must add up to the same.
  const std::size_t indent = width + 4;
  // The comparison comes before the subtraction because the sizes are unsigned and would wrap for
  // an indent above 79. A left column wider than 55 still gets 20 places on the right, and its
  // lines then run past kLineWidth.
  const std::size_t room = kLineWidth > indent + 20 ? kLineWidth - indent : 20;
  std::string out;
  for (const auto& [left, right] : rows) {
    out += "  " + left + std::string(width - left.size() + 2, ' ');
    std::string_view rest = right;
    while (rest.size() > room) {
      // The search includes the index room itself: a space there means that exactly room
      // characters fit before it.
      std::size_t cut = rest.rfind(' ', room);
      // A word longer than the room is not split; the cut moves to the space after it and the line
      // runs over.
      if (cut == std::string_view::npos || cut == 0) cut = rest.find(' ');
      // Without another space the rest goes out as one long line after the loop.
      if (cut == std::string_view::npos) break;
      out += std::string(rest.substr(0, cut)) + "\n" + std::string(indent, ' ');
      // The space at the cut goes with the line it ended, so rest shrinks in each round and the
      // loop ends.
      rest.remove_prefix(cut + 1);
    }
    out += std::string(rest) + "\n";
  }
  return out;
}

// Structured bindings take both the std::pair rows of kParameters and the two-member rows of
// kBatchCommands; the order of the members is the order of the columns.
template <class Pairs>
Rows rowsOf(const Pairs& pairs) {
  Rows rows;
  for (const auto& [left, right] : pairs) rows.emplace_back(std::string(left), std::string(right));
  return rows;
}

std::string optionRows(const Edition& edition) {
  Rows rows;
  for (const OptionDescription& option : optionTable()) {
    if (!option.readBy(edition)) continue;
    std::string left(1, option.letter);
    if (!option.value.empty()) left += " " + std::string(option.value);
    // Pads the letter and its value to at least 5 places, with two spaces or more before the
    // default. A letter alone (1) and a letter with the value N (3) both come to 5, so their
    // defaults line up; a longer value pushes its default to the right.
    left.resize(std::max<std::size_t>(left.size() + 2, 5), ' ');
    left += option.defaultValue;
    rows.emplace_back(std::move(left), std::string(option.effect));
  }
  return table(rows);
}

std::string keyRows() {
  Rows rows;
  for (const KeyBinding& binding : keyBindings()) {
    rows.emplace_back(keyName(binding.chord, Language::English),
                      keyEffect(binding, Language::English));
  }
  return table(rows);
}

std::string statusRows(FrontEnd frontEnd) {
  Rows rows;
  for (const ExitStatusDescription& status : exitStatusTable(frontEnd)) {
    // The status is a number and needs std::to_string, which rowsOf, made for pairs of texts, does
    // not do.
    rows.emplace_back(std::to_string(status.status), std::string(status.meaning));
  }
  return table(rows);
}

}  // namespace

// The span points into a constant table of static storage, so callers may keep it.
std::span<const BatchCommandDescription> batchCommandTable() { return kBatchCommands; }

std::span<const ExitStatusDescription> exitStatusTable(FrontEnd frontEnd) {
  if (frontEnd == FrontEnd::Batch) return kBatchStatuses;
  return kWindowStatuses;
}

// Cuts everything up to the last slash: "/usr/bin/abc" gives "abc". A null or empty argv0, or one
// that ends in a slash, gives the fallback.
std::string calledName(const char* argv0, std::string_view fallback) {
  std::string_view name = argv0 ? std::string_view(argv0) : std::string_view();
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return std::string(name.empty() ? fallback : name);
}

std::string usageSynopsis(FrontEnd frontEnd, std::string_view program) {
  const std::string name(program);
  // The further forms start with seven spaces, the width of "usage: ", so that the program names
  // stand below each other.
  std::string line = "usage: " + name + " CAPTION NETFILE INPUTFILE [OPTION...]";
  if (frontEnd == FrontEnd::Batch) {
    line +=
        " [BATCH COMMAND...]\n       " + name + " CAPTION NETFILE INPUTFILE [OPTION...] --check";
  }
  return line + "\n       " + name + " --help | -h | --version\n";
}

std::string usageText(FrontEnd frontEnd, std::string_view program, const Edition& edition) {
  const bool batch = frontEnd == FrontEnd::Batch;
  std::string text = usageSynopsis(frontEnd, program) + "\n";
  if (batch) {
    text += "Runs the net without a window (" + editionWords(edition) +
            "): the start-up, then the batch\n"
            "commands in order, each as the window command it names; without a command\n"
            "it runs as --run, and recordings without a --step or --run record a --run\n"
            "that follows the last recording started. A value is given as --seed=42 or\n"
            "--seed 42. protok.txt and the files that the commands write go into the\n"
            "current directory.\n\n";
  } else {
    text += "Opens the window on the net (" + editionWords(edition) +
            "). Without a view option the\n"
            "window shows the table of potentials. protok.txt and the files that the\n"
            "commands write go into the current directory.\n\n";
  }
  text += "Parameters:\n" + table(rowsOf(kParameters)) +
          "\nOptions (each letter a parameter of its own, a value N the next parameter;\n"
          "letter, value, default, effect):\n" +
          optionRows(edition);
  if (batch) {
    // The window's keys are listed for the batch program too, because effects such as "the key u"
    // in kBatchCommands refer to them.
    text += "\nBatch commands (parameters from the fourth on that begin with --):\n" +
            table(rowsOf(kBatchCommands)) +
            "\nKeys of the window program (--step, --run and --png stand for space, u\n"
            "and b):\n" +
            keyRows();
  } else {
    // Drops the 15 characters of "not a command: ", which only make sense among the batch
    // commands. Whoever rewords the start of kThreadsEffect must adjust this number.
    const Rows threads{{"--threads=N", std::string(kThreadsEffect).substr(15)}};
    text += "\nAfter the option letters:\n" + table(threads);
    text +=
        "  --pause=MS  not a letter: a run until stop pauses MS milliseconds a step\n"
        "              (rounded down to 0, 1, 2, 5 \u2026 500 or 1000; + and - change it)\n"
        "\nKeys (the command texts along the top of the window do the same):\n" +
        keyRows();
  }
  return text + "\nExit status:\n" + statusRows(frontEnd);
}

}  // namespace zellnetz
