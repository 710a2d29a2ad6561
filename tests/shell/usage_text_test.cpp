// The usage text against the command line reader and the batch parser, and
// the option letters, batch commands and exit statuses against the manual
// pages and the README, so that none of them drifts from the program.
#include "shell/usage_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/command_line.h"
#include "shell/batch_commands.h"
#include "shell/option_table.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;

auto fields(const CommandLine& line) {
  const Options& o = line.options;
  // std::tuple deduces value types here, so the fields are copied and the result outlives a
  // temporary CommandLine, as the defaults below need. An option that sets a field missing from
  // this list would look as if it changed nothing.
  return std::tuple(o.netView, o.netViewWeights, o.matrixView, o.matrixBlockSize, o.graph,
                    o.graphBars, o.spikeList, o.bitmapPicture, o.traceStart, o.graphGroup,
                    o.transport, o.slowDown, o.colOffset, o.rowOffset, line.seedFromClock);
}

CommandLine read(Args options, const Edition& edition) {
  // The three leading parameters must come first, so that the options under test are read as
  // options and not as caption or file names.
  Args parameters{"Titel", "netz.txt", "eingabe.txt"};
  parameters.insert(parameters.end(), options.begin(), options.end());
  return readCommandLine(parameters, edition);
}

const Edition* const kEditions[] = {&Edition::full(), &Edition::basic()};

// Each letter of the table changes what the reader reads, and takes its
// value from the next parameter; every other letter changes nothing.
TEST(OptionTable, NamesExactlyTheLettersTheReaderKnows) {
  for (const Edition* edition : kEditions) {
    // Collects the letters this edition reads. Letters of the table that it does not read are left
    // out, so the second loop checks that they change nothing.
    std::string known;
    for (const OptionDescription& option : optionTable()) {
      if (!option.readBy(*edition)) continue;
      known += option.letter;
      // "R" counts only in a graph view.
      const Args base = option.letter == 'R' ? Args{"g"} : Args{};
      Args given = base;
      given.push_back(std::string(1, option.letter));
      if (!option.value.empty()) given.insert(given.end(), {"7", "k"});
      SCOPED_TRACE(std::string(edition->name) + " " + option.letter);
      const CommandLine line = read(given, *edition);
      // Compared with the base and not with the plain defaults, so that for "R" the effect of the
      // added "g" does not count as a change.
      EXPECT_NE(fields(line), fields(read(base, *edition)));
      // The value parameter "7" was used, so "k" was read as an option.
      if (!option.value.empty()) {
        EXPECT_TRUE(line.options.spikeList);
      }
    }
    const auto defaults = fields(read({}, *edition));
    // From '!' to '~' are the printable ASCII characters without the space. The "7" after each
    // letter gives one that takes a value something to take.
    for (char letter = '!'; letter <= '~'; ++letter) {
      if (known.find(letter) != std::string::npos) continue;
      SCOPED_TRACE(std::string(edition->name) + " " + letter);
      EXPECT_EQ(fields(read({std::string(1, letter), "7"}, *edition)), defaults);
    }
  }
}

// The match is exact and minds case: "-help", "--Help" and "-H" ask for nothing, and neither does
// a known word that has another parameter before or after it.
TEST(UsageText, AsksForInformationOnlyAsTheOneParameter) {
  const std::pair<Args, InfoRequest> cases[] = {
      {{"--help"}, InfoRequest::Help},       {{"-h"}, InfoRequest::Help},
      {{"--version"}, InfoRequest::Version}, {{}, InfoRequest::None},
      {{"--help", "x"}, InfoRequest::None},  {{"Demo", "-h"}, InfoRequest::None},
      {{"-help"}, InfoRequest::None},        {{"--Help"}, InfoRequest::None},
      {{"-H"}, InfoRequest::None},
  };
  for (const auto& [arguments, request] : cases) {
    EXPECT_EQ(infoRequest(arguments), request) << ::testing::PrintToString(arguments);
  }
}

// The second argument is the fallback for a null or empty path and for one that ends in a slash,
// whose last part is empty. Where the path has a name, "x" would show up if the fallback were
// taken wrongly.
TEST(UsageText, CalledNameIsTheLastPartOfTheProgramPath) {
  EXPECT_EQ(calledName("/usr/bin/zellnetz-basic-batch", "x"), "zellnetz-basic-batch");
  EXPECT_EQ(calledName("zellnetz", "x"), "zellnetz");
  EXPECT_EQ(calledName(nullptr, "zellnetz-batch"), "zellnetz-batch");
  EXPECT_EQ(calledName("", "zellnetz-batch"), "zellnetz-batch");
  EXPECT_EQ(calledName("dir/", "zellnetz"), "zellnetz");
}

// Columns of the screen a line takes: UTF-8 continuation bytes take none.
std::size_t columns(const std::string& line) {
  std::size_t count = 0;
  for (unsigned char c : line) count += (c & 0xC0) != 0x80;
  return count;
}

TEST(UsageText, ListsEveryOptionOfItsEditionInLinesOfAtMost79Columns) {
  for (const Edition* edition : kEditions) {
    for (FrontEnd frontEnd : {FrontEnd::Window, FrontEnd::Batch}) {
      const std::string text = usageText(frontEnd, "prog", *edition);
      SCOPED_TRACE(text);
      EXPECT_TRUE(text.starts_with("usage: prog CAPTION NETFILE INPUTFILE [OPTION...]"));
      for (const OptionDescription& option : optionTable()) {
        // Rebuilds the start of an option's line: two spaces, the letter, then either four spaces
        // or the value's name between one space and two. The default and two more spaces follow in
        // the search, so a changed layout fails as well as a missing option.
        std::string head = "\n  " + std::string(1, option.letter);
        head += option.value.empty() ? "    " : " " + std::string(option.value) + "  ";
        const bool listed =
            text.find(head + std::string(option.defaultValue) + "  ") != std::string::npos;
        // Works both ways: an option that the edition does not read must be absent from its usage
        // text.
        EXPECT_EQ(listed, option.readBy(*edition)) << option.letter;
      }
      for (const ExitStatusDescription& status : exitStatusTable(frontEnd)) {
        // The two spaces after the number keep status 1 from being found in a line for 10.
        EXPECT_NE(text.find("\n  " + std::to_string(status.status) + "  "), std::string::npos);
      }
      EXPECT_EQ(text.find("--log-open") != std::string::npos, frontEnd == FrontEnd::Batch);
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) EXPECT_LE(columns(line), 79u) << line;
    }
  }
}

// A sample of each batch command's syntax: "--step[=N]" and "--seed=N" as
// "--step=3" and "--seed=3", "--zoom=fit|F" as "--zoom=1.5".
std::string sampleOf(std::string_view syntax) {
  // Cuts off an optional part; without a '[' find gives npos and the whole syntax is kept. The
  // next test therefore looks at syntax, not at sample, to see whether "[=N]" was there. An
  // optional part of another form is just dropped.
  std::string sample(syntax.substr(0, syntax.find('[')));
  if (syntax.find("[=N]") != std::string_view::npos) sample += "=3";
  if (sample.ends_with("=N")) sample.back() = '3';
  // Replaces the five characters "fit|F" and leaves the '=' before them in place.
  if (sample.ends_with("=fit|F")) sample.replace(sample.size() - 5, 5, "1.5");
  const auto equals = sample.find("=WxH");
  if (equals != std::string::npos) sample.replace(equals, 4, "=640x480");
  return sample;
}

// "--step[=N]" as "--step".
std::string bareName(std::string_view syntax) {
  return std::string(syntax.substr(0, syntax.find_first_of("[=")));
}

TEST(UsageText, EveryBatchCommandListedIsAccepted) {
  for (const BatchCommandDescription& command : batchCommandTable()) {
    // Three placeholders fill the places of caption, net file and input file, so that the sample
    // is read as a batch command.
    const Args arguments{"D", "n", "e", sampleOf(command.syntax)};
    const BatchParse parse = parseBatchArguments(arguments);
    EXPECT_TRUE(parse.plan) << command.syntax << ": " << parse.error;
  }
}

TEST(UsageText, VersionNamesProgramVersionAndEdition) {
  EXPECT_EQ(versionText("zellnetz-batch", "0.1", Edition::full()),
            "zellnetz-batch 0.1 (full edition)\n");
  EXPECT_EQ(versionText("zellnetz", "2.3.4", Edition::basic()), "zellnetz 2.3.4 (basic edition)\n");
}

// --- The documents agree with the tables ---

std::string sourceFile(const std::string& name) {
  std::string text = testing::readFile(testing::sourceDir() / name);
  // ASSERT_* needs a function that returns void, so a missing file is only recorded as a failure
  // here and the caller goes on with an empty text.
  EXPECT_FALSE(text.empty()) << name;
  return text;
}

// The paragraph of a manual page entry: from the line after `heading` to
// the next macro that starts an entry or a section.
std::string manEntry(const std::string& page, const std::string& heading) {
  // The newlines on both sides make the heading match only as a whole line, not as the start of a
  // longer one.
  const std::size_t start = page.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  // Skips the heading and both newlines: a heading of 4 characters found at 100 has its body at
  // 106.
  const std::size_t body = start + heading.size() + 2;
  // npos is the largest value, so min picks whichever macro is found; if neither is, substr runs
  // to the end of the page.
  const std::size_t end = std::min(page.find("\n.TP", body), page.find("\n.SH", body));
  return page.substr(body, end - body);
}

std::string manHeading(const OptionDescription& option) {
  if (option.value.empty()) return ".B " + std::string(1, option.letter);
  // .BI sets its arguments in turn bold and italic and joins them without a gap, so the space must
  // stand inside the quotes.
  return ".BI " + std::string(1, option.letter) + " \" " + std::string(option.value) + "\"";
}

TEST(Documents, ManualPagesAndReadmeShowEveryOptionWithValueAndDefault) {
  const std::string readme = sourceFile("README.md");
  for (const std::string page : {"packaging/zellnetz.1", "packaging/zellnetz-batch.1"}) {
    const std::string text = sourceFile(page);
    for (const OptionDescription& option : optionTable()) {
      SCOPED_TRACE(page + " " + option.letter);
      const std::string entry = manEntry(text, manHeading(option));
      // Stops at a missing entry, since the search for its default would only fail again.
      ASSERT_FALSE(entry.empty()) << "no entry " << manHeading(option);
      // The closing period keeps a default of 1 from matching "Default: 10.".
      EXPECT_NE(entry.find("Default: " + std::string(option.defaultValue) + "."), std::string::npos)
          << entry;
    }
  }
  for (const OptionDescription& option : optionTable()) {
    // An option without a value leaves its cell as a single space, so letter k with default D
    // gives "| `k` | | D |".
    const std::string row = "\n| `" + std::string(1, option.letter) + "` | " +
                            std::string(option.value) + (option.value.empty() ? "" : " ") + "| " +
                            std::string(option.defaultValue) + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << row;
  }
}

// A text shown by roff: "\-" is a hyphen.
std::string roffText(const std::string& roff) {
  return std::regex_replace(roff, std::regex(R"(\\-)"), "-");
}

TEST(Documents, ManualPageReadmeAndUsageDocumentShowEveryBatchCommandAndExitStatus) {
  const std::string page = roffText(sourceFile("packaging/zellnetz-batch.1"));
  const std::string readme = sourceFile("README.md");
  const std::string usage = sourceFile("docs/usage.md");
  for (const BatchCommandDescription& command : batchCommandTable()) {
    const std::string name = bareName(command.syntax);
    // A name may stand alone in bold (.B) or be followed by text in another font (.BR, .BI), so
    // each of these macros counts as an entry.
    const bool entry = page.find("\n.B " + name) != std::string::npos ||
                       page.find("\n.BR " + name) != std::string::npos ||
                       page.find("\n.BI " + name) != std::string::npos;
    EXPECT_TRUE(entry) << name;
    EXPECT_NE(readme.find("`" + name), std::string::npos) << name;
    EXPECT_NE(usage.find("`" + name), std::string::npos) << name;
  }
  // Searching from this section on keeps numbered entries elsewhere in the page from counting as
  // exit statuses. Without the section find gives npos, and substr throws std::out_of_range, which
  // fails the test.
  const std::string statuses = page.substr(page.find(".SH EXIT STATUS"));
  for (const ExitStatusDescription& status : exitStatusTable(FrontEnd::Batch)) {
    EXPECT_NE(statuses.find(".TP\n.B " + std::to_string(status.status) + "\n"), std::string::npos)
        << status.status;
  }
  // Read without roffText, since only status numbers are looked up in it.
  const std::string windowPage = sourceFile("packaging/zellnetz.1");
  const std::string windowStatuses = windowPage.substr(windowPage.find(".SH EXIT STATUS"));
  for (const ExitStatusDescription& status : exitStatusTable(FrontEnd::Window)) {
    EXPECT_NE(windowStatuses.find(".TP\n.B " + std::to_string(status.status) + "\n"),
              std::string::npos)
        << status.status;
  }
}

}  // namespace
}  // namespace zellnetz
