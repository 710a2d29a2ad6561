// Bad and extreme input through the real headless driver: files that cannot
// be used, odd bytes and line ends, numbers at and beyond their limits, and
// very large files. Every case must end in time with its exit status and
// message, and leave exactly the files it should.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "batch_process.h"
#include "outputs/picture_export.h"
#include "support/expected_output.h"
#include "support/test_support.h"
#include "views/canvas.h"
#include "views/png_writer.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using testing::BatchOutcome;
using Args = std::vector<std::string>;
using namespace std::string_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

const Edition& edition() { return testing::buildEdition(); }

// Two cells that excite each other; the input stimulates A in step 0 and
// stops a run after step 3.
const std::string kNet =
    "z A 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc B 5 1\r\n"
    "z B 1 8\r\ns 10\r\na 0.5\r\nr 2\r\nc A 5 1\r\n";
const std::string kInput = "A 0\r\n*** 3\r\nB 5\r\n.\r\n";

std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += lineEnd;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The same lines with CR, LF and CR LF taking turns.
std::string withMixedLineEnds(const std::string& text) {
  static constexpr const char* kEnds[] = {"\r", "\n", "\r\n"};
  std::string out;
  std::size_t line = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += kEnds[line++ % 3];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string garbage(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

std::string dumpHeader(int step) {
  return std::string(edition().dumpLinePrefix) + "**** Zustand im Zeittakt " +
         std::to_string(step) + " ****\r\n";
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A directory for the input files and one to run the program in, both
// reachable by the unprivileged user.
struct Workspace {
  Workspace() {
    fs::create_directory(root / "in");
    fs::create_directory(root / "run");
    testing::openToEveryone(root.path());
    testing::openToEveryone(root / "in");
    testing::openToEveryone(root / "run");
    if (testing::runningAsRoot()) {
      (void)::chown((root / "run").c_str(), testing::kUnprivilegedId, testing::kUnprivilegedId);
    }
  }
  // Writes an input file and returns its name as seen from the run directory.
  std::string put(const std::string& name, const std::string& bytes) const {
    testing::writeFile(root / "in" / name, bytes);
    return "../in/" + name;
  }
  fs::path run() const { return root / "run"; }
  std::string file(const std::string& name) const { return testing::readFile(run() / name); }

  testing::TempDir root;
};

struct Case {
  const char* name;
  // Writes the inputs and returns the driver's arguments.
  std::function<Args(const Workspace&)> prepare;
  int status;
  std::string standardError;
  std::set<std::string> files;
  std::function<void(const Workspace&)> check = nullptr;
  bool unprivileged = false;
  bool large = false;
};

std::string refused(const std::string& cause, const std::string& file) {
  return "zellnetz-batch: " + cause + ": " + file + "\n";
}

const std::set<std::string> kProtocolOnly{"protok.txt"};
const std::set<std::string> kWithDump{"protok.txt", "zustand.txt"};
const std::set<std::string> kWithDumpAndPicture{"protok.txt", "zustand.txt", "bild.pcl"};

void expectEmptyProtocol(const Workspace& space) { EXPECT_EQ(space.file("protok.txt"), ""); }

// The pair net ran to its stop marker: both cells and connections are kept.
void expectPairRanToStop(const Workspace& space) {
  const std::string dump = space.file("zustand.txt");
  EXPECT_EQ(dump.substr(0, dumpHeader(4).size()), dumpHeader(4));
  EXPECT_EQ(occurrences(dump, "\r\nz "), 2u);
  EXPECT_NE(dump.find("\r\nc B 5.00 1\r\n"), std::string::npos);
  EXPECT_NE(dump.find("\r\nc A 5.00 1\r\n"), std::string::npos);
  expectEmptyProtocol(space);
}

std::vector<Case> unusableFileCases() {
  const auto pairInput = [](const Workspace& s) { return s.put("pair.inp", kInput); };
  const auto pairNet = [](const Workspace& s) { return s.put("pair.net", kNet); };
  return {
      {"missing net file",
       [=](const Workspace& s) {
         return Args{"Demo", "../in/fehlt.net", pairInput(s), "--run"};
       },
       1, refused("Datei nicht gefunden", "../in/fehlt.net"), kProtocolOnly, expectEmptyProtocol},
      {"missing input file",
       [=](const Workspace& s) {
         return Args{"Demo", pairNet(s), "../in/fehlt.inp", "--run"};
       },
       1, refused("Datei nicht gefunden", "../in/fehlt.inp"), kProtocolOnly, expectEmptyProtocol},
      {"empty parameters",
       [](const Workspace&) {
         return Args{"", "", "", "--run"};
       },
       1, refused("Ungültiger Dateiname", ""), kProtocolOnly, expectEmptyProtocol},
      {"directory as net file",
       [=](const Workspace& s) {
         return Args{"Demo", "../in", pairInput(s), "--run"};
       },
       1, refused("Dateizugriff verweigert", "../in"), kProtocolOnly, expectEmptyProtocol},
      {"directory as input file",
       [=](const Workspace& s) {
         return Args{"Demo", pairNet(s), "../in", "--run"};
       },
       1, refused("Dateizugriff verweigert", "../in"), kProtocolOnly, expectEmptyProtocol},
      {"unreadable net file",
       [=](const Workspace& s) {
         const std::string net = pairNet(s);
         fs::permissions(s.root / "in" / "pair.net", fs::perms::none);
         return Args{"Demo", net, pairInput(s), "--run"};
       },
       1, refused("Dateizugriff verweigert", "../in/pair.net"), kProtocolOnly, expectEmptyProtocol,
       true},
      {"unreadable input file",
       [=](const Workspace& s) {
         const std::string input = pairInput(s);
         fs::permissions(s.root / "in" / "pair.inp", fs::perms::none);
         return Args{"Demo", pairNet(s), input, "--run"};
       },
       1, refused("Dateizugriff verweigert", "../in/pair.inp"), kProtocolOnly, expectEmptyProtocol,
       true},
  };
}

std::vector<Case> oddContentCases() {
  const auto run = [](const std::string& net, const std::string& input,
                      const Args& commands = {"--run", "--dump"}) {
    return [=](const Workspace& s) {
      Args args{"Demo", s.put("net.txt", net), s.put("input.txt", input)};
      args.insert(args.end(), commands.begin(), commands.end());
      return args;
    };
  };
  return {
      {"empty net file", run("", kInput), 0, "", kWithDump,
       [](const Workspace& s) {
         EXPECT_EQ(
             s.file("zustand.txt"),
             dumpHeader(4) + "\r\n" + std::string(edition().dumpLinePrefix) + "**** Ende ****\r\n");
       }},
      {"empty input file", run(kNet, ""), 0, "", kWithDump,
       [](const Workspace& s) {
         // The input ends in the first step.
         EXPECT_EQ(s.file("zustand.txt").substr(0, dumpHeader(1).size()), dumpHeader(1));
       }},
      {"binary garbage as net file", run(garbage(1 << 16, 7), kInput), -1, "", kWithDump,
       [](const Workspace& s) {
         // Garbage may name missing cells; if so, the protocol says which.
         const std::string protocol = s.file("protok.txt");
         EXPECT_EQ(occurrences(protocol, "\r\n****Zelle fehlt****\r\n"),
                   occurrences(protocol, "\r\n>") + (protocol.starts_with(">") ? 1u : 0u));
       }},
      {"binary garbage as input file", run(kNet, garbage(1 << 16, 11)), 0, "", kWithDump,
       expectEmptyProtocol},
      {"NUL bytes", run("z A 1 2\0junk\r\nz N\0L 3 3\r\n"s, "A 0\0\r\n*** 3\r\n"s), 0, "",
       kWithDump,
       [](const Workspace& s) {
         const std::string dump = s.file("zustand.txt");
         EXPECT_EQ(dump.substr(0, dumpHeader(4).size()), dumpHeader(4));
         EXPECT_NE(dump.find("\r\nz A 1 2\r\n"), std::string::npos);
         EXPECT_NE(dump.find("\r\nz N\0L 3 3\r\n"s), std::string::npos);
       }},
      {"Ctrl-Z in the net file", run("z A 1 2\r\ns 10\r\nc B 5 1\r\n\x1az B 1 8\r\n", kInput), 3,
       "Netzfehler: Zelle \"B\" fehlt (../in/net.txt, Zeile 3); Details in {run}/protok.txt\n",
       kWithDump,
       [](const Workspace& s) {
         EXPECT_EQ(s.file("protok.txt"), ">c B 5 1\r\n****Zelle fehlt****\r\n");
         EXPECT_EQ(occurrences(s.file("zustand.txt"), "\r\nz "), 1u);
       }},
      {"Ctrl-Z in the input file", run(kNet, "A 0\r\n\x1a*** 3\r\n"), 0, "", kWithDump,
       [](const Workspace& s) {
         EXPECT_EQ(s.file("zustand.txt").substr(0, dumpHeader(1).size()), dumpHeader(1));
       }},
      {"CR-only line ends", run(withLineEnds(kNet, "\r"), withLineEnds(kInput, "\r")), 0, "",
       kWithDump, expectPairRanToStop},
      {"LF-only line ends", run(withLineEnds(kNet, "\n"), withLineEnds(kInput, "\n")), 0, "",
       kWithDump, expectPairRanToStop},
      {"mixed line ends", run(withMixedLineEnds(kNet), withMixedLineEnds(kInput)), 0, "", kWithDump,
       expectPairRanToStop},
  };
}

// Compares each written file with its expected copy (written file, fixture).
std::function<void(const Workspace&)> expectOutputs(
    const std::vector<std::pair<std::string, std::string>>& files) {
  return [files](const Workspace& s) {
    for (const auto& [written, expected] : files) {
      EXPECT_EQ(testing::compareWithExpectedFile(s.run() / written, expected), "");
    }
  };
}

const std::string kHugeReals =
    "z A 1 2\r\ns 1e400\r\nc B 1e400 1\r\nz B 1 8\r\ns -1e400\r\nc A -1e400 1\r\n";

std::vector<Case> limitCases() {
  const auto run = [](const std::string& net, const std::string& input, const Args& tail) {
    return [=](const Workspace& s) {
      Args args{"Demo", s.put("net.txt", net), s.put("input.txt", input)};
      args.insert(args.end(), tail.begin(), tail.end());
      return args;
    };
  };
  const auto dumpHas = [](const std::vector<std::string>& lines) {
    return [=](const Workspace& s) {
      const std::string dump = s.file("zustand.txt");
      for (const std::string& line : lines) {
        EXPECT_NE(dump.find("\r\n" + line + "\r\n"), std::string::npos) << line;
      }
    };
  };
  return {
      {"numbers beyond 32 bits",
       run("z A 99999999999 -99999999999\r\ns 10\r\nr 4294967297\r\nc B 5 99999999999\r\n"
           "z B 1 8\r\ns 10\r\n",
           "A 99999999999\r\n", {"--step=5", "--dump"}),
       0, "", kWithDump,
       dumpHas({"z A 2147483647 -2147483648", "r 2147483647", "c B 5.00 2147483647"})},
      {"offsets that wrap the coordinates",
       run(kNet, kInput, {"y", "2147483647", "x", "-2147483648", "--run", "--dump"}), 0, "",
       kWithDump, dumpHas({"z A 1 2", "z B 1 8"})},
      {"reals beyond range and nan in every view",
       run("z A 1 2\r\ns 1e400\r\na nan\r\nv 1e400\r\nc B 1e400 1\r\nl 1e400\r\n"
           "z B 1 8\r\ns -1e400\r\na 1e400\r\nc A -1e400 1\r\ni nan\r\n",
           "A 0\r\nB 1\r\nA 2\r\nB 3\r\n", {"V", "m", "1", "G", "--step=8", "--dump", "--picture"}),
       0, "", kWithDumpAndPicture, dumpHas({"a 0.0000", "i 0.0000"})},
      // The thresholds hold the largest real: A, stimulated in step 0, fires
      // in step 1 and B, stimulated in step 1, in step 2; neither has a
      // refractory period, so neither shows as fired nor takes a spike
      // after that. The dumps write the largest real with an exponent.
      {"reals beyond range in the logged table",
       run(kHugeReals, "A 0\r\nB 1\r\n", {"--step=8", "--log-open", "--step=4", "--dump"}),
       0,
       "",
       {"protok.txt", "zustand.txt", "logfile.txt"},
       expectOutputs({{"zustand.txt", "huge_reals.zustand.txt"},
                      {"logfile.txt", "huge_reals_steps_8_to_11.logfile.txt"}})},
      {"reals beyond range in the spike list",
       run(kHugeReals, "A 0\r\nB 1\r\n", {"k", "--step=8", "--dump"}), 0, "", kWithDump,
       expectOutputs({{"zustand.txt", "huge_reals_step_8.zustand.txt"}})},
      {"thresholds of 0 and -1",
       run("z A 1 2\r\ns 0\r\nc B 5 1\r\nz B 1 8\r\ns -1\r\nc A 5 1\r\nz C 2 2\r\ns 0\r\n", kInput,
           {"v", "g", "--step=10", "--dump", "--picture"}),
       0, "", kWithDumpAndPicture, dumpHas({"s 0.00", "s -1.00"})},
      {"delays of -2 and 2147483647",
       run("z A 1 2\r\ns 10\r\nc B 5 -2\r\nz B 1 8\r\ns 10\r\nc A 5 2147483647\r\n", kInput,
           {"--step=10", "--dump"}),
       0, "", kWithDump, dumpHas({"c B 5.00 -2", "c A 5.00 2147483647"})},
      {"names of 0 and 1000 characters",
       run("z\r\ns 10\r\nz " + std::string(1000, 'N') + " 3 4\r\nc  1 1\r\nc " +
               std::string(1000, 'N') + " 1 1\r\n",
           std::string(1000, 'N') + " 0\r\n 1\r\n", {"--step=3", "--dump"}),
       0, "", kWithDump,
       [](const Workspace& s) {
         // Lines are read whole: the long name is cut to the edition's
         // length and keeps its coordinates; pass 2 looks it up by its first
         // 10 characters, finds no cell and ignores the connection lines.
         const std::string name(static_cast<std::size_t>(edition().nameLength), 'N');
         const std::string dump = s.file("zustand.txt");
         EXPECT_NE(dump.find("\r\nz  -1 -1\r\n"), std::string::npos);
         EXPECT_NE(dump.find("\r\nz " + name + " 3 4\r\n"), std::string::npos);
       }},
  };
}

std::vector<Case> largeCases() {
  return {
      {"a 50 MB line in the net file",
       [](const Workspace& s) {
         const std::string net = "z A 1 2\r\ns 10\r\nc B 5 1 " + std::string(50 << 20, 'x') +
                                 "\r\nz B 1 8\r\ns 10\r\nc A 5 1\r\n";
         return Args{"Demo", s.put("net.txt", net), s.put("input.txt", kInput), "--run", "--dump"};
       },
       0, "", kWithDump, expectPairRanToStop, false, true},
      {"a 50 MB line in the input file",
       [](const Workspace& s) {
         const std::string input = "A 0 " + std::string(50 << 20, 'y') + "\r\n*** 3\r\n";
         return Args{"Demo", s.put("net.txt", kNet), s.put("input.txt", input), "--run", "--dump"};
       },
       0, "", kWithDump,
       [](const Workspace& s) {
         // The long word after A is a record without a step, which ends the
         // input one step later.
         EXPECT_EQ(s.file("zustand.txt").substr(0, dumpHeader(2).size()), dumpHeader(2));
       },
       false, true},
      {"an input file of a million records",
       [](const Workspace& s) {
         std::string input;
         for (int record = 0; record < 1000000; ++record) {
           input += (record % 2 == 0 ? "A " : "B ") + std::to_string(record / 1000) + "\r\n";
         }
         return Args{"Demo", s.put("net.txt", kNet), s.put("input.txt", input), "--run", "--dump"};
       },
       0, "", kWithDump,
       [](const Workspace& s) {
         // The last record (step 999) stands at the end of the file.
         EXPECT_EQ(s.file("zustand.txt").substr(0, dumpHeader(1000).size()), dumpHeader(1000));
       },
       false, true},
      {"a net of 100,000 cells",
       [](const Workspace& s) {
         std::string net;
         char line[64];
         // Names of four characters, so that both editions keep them whole.
         const auto name = [](int cell) {
           const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
           std::string text(4, '0');
           for (int i = 3; i >= 0; --i, cell /= 36)
             text[static_cast<std::size_t>(i)] = digits[cell % 36];
           return text;
         };
         for (int cell = 0; cell < 100000; ++cell) {
           std::snprintf(line, sizeof line, "z %s %d %d\r\ns 1\r\nc %s 2 1\r\n", name(cell).c_str(),
                         cell / 300, cell % 300, name((cell + 1) % 100000).c_str());
           net += line;
         }
         return Args{"Demo",
                     s.put("net.txt", net),
                     s.put("input.txt", "0000 0\r\n*** 20\r\n"),
                     "--run",
                     "--dump",
                     "--picture"};
       },
       0, "", kWithDumpAndPicture,
       [](const Workspace& s) {
         const std::string dump = s.file("zustand.txt");
         EXPECT_EQ(dump.substr(0, dumpHeader(21).size()), dumpHeader(21));
         EXPECT_EQ(occurrences(dump, "\r\nz "), 100000u);
         EXPECT_EQ(occurrences(dump, "\r\nc "), 100000u);
         expectEmptyProtocol(s);
       },
       false, true},
  };
}

// `text` with "{run}" standing for the full path of the run directory.
std::string withRunDirectory(std::string text, const Workspace& space) {
  const std::string mark = "{run}";
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    const std::string path = fs::canonical(space.run()).string();
    text.replace(at, mark.size(), path);
    at += path.size();
  }
  return text;
}

void runCase(const Case& c) {
  SCOPED_TRACE(c.name);
  Workspace space;
  const Args args = c.prepare(space);
  testing::BatchLimits limits;
  limits.unprivileged = c.unprivileged;
  const BatchOutcome outcome = testing::runBatchProcess(space.run(), args, limits);
  if (c.status >= 0) {
    EXPECT_EQ(outcome.status, c.status) << outcome.standardError;
    EXPECT_EQ(testing::withoutLoadWarnings(outcome.standardError),
              withRunDirectory(c.standardError, space));
  } else {
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 3) << outcome.status;
    // A net error met by the run is said on standard error, nothing else.
    EXPECT_EQ(testing::withoutLoadWarnings(outcome.standardError).starts_with("Netzfehler: "),
              outcome.status == 3)
        << outcome.standardError;
  }
  EXPECT_EQ(testing::fileNamesIn(space.run()), c.files);
  if (c.check) c.check(space);
}

TEST(BadInput, FilesThatCannotBeUsedStopTheStartUpWithTheirMessage) {
  for (const Case& c : unusableFileCases()) runCase(c);
}

TEST(BadInput, OddBytesAndLineEndsLoseNothing) {
  for (const Case& c : oddContentCases()) runCase(c);
}

TEST(BadInput, NumbersAndNamesAtTheirLimitsRunWithoutFault) {
  for (const Case& c : limitCases()) runCase(c);
}

// The print job holds the same picture as the PNG written right after it.
void expectPrintJobOfThePng(const Workspace& s) {
  const std::optional<PngPicture> png = readPng((s.run() / "bild.png").string());
  ASSERT_TRUE(png.has_value());
  Canvas canvas(png->width, png->height, testing::testFont());
  for (int y = 0; y < png->height; ++y) {
    for (int x = 0; x < png->width; ++x) canvas.setPixel(x, y, png->at(x, y));
  }
  const testing::TempDir dir;
  ASSERT_EQ(writePicturePcl(canvas, (dir / "bild.pcl").string()), std::nullopt);
  EXPECT_TRUE(s.file("bild.pcl") == testing::readFile(dir / "bild.pcl"));
}

// Each option set with the window it draws after six steps. The expected
// pictures (tests/fixtures/e2e/<edition>/limits_*.png) were looked at by hand
// in both editions; each shows the lime command bar (drawn by the print
// command) and the counter 5 at the bottom left, and besides:
// - table: rows 0 to 5 of B and A (A 20, f*f*f, ***; B 0, 0, 5, 2, 1, 20),
//   the line and the names; "d" of 0 or less starts at the first cell.
// - table_transport_off: the same, but B never receives A's spike (0 until
//   its own stimulus, 20, in step 5).
// - table_from_far_cell: the step numbers and the line only, no cell.
// - matrix_far, matrix_moved_off, net_moved_off: only bar and counter; the
//   matrix blocks of a size below 1 or beyond the window and cells moved by
//   an offset at the integer's limit lie outside the window.
// - matrix_size_0: every block shrunk to one black pixel at (0, 20).
// - The basic edition has no matrix view: its "m" sets show the table.
// - graph_*: the line and the names B and A at the top, every step in pixel
//   row 21; the largest group marks A's firing in red, the bars version
//   draws blue bars there.
// - 1x1, 2x45, 16384x2: windows too small for any trace; at most the bar
//   and the line's first pixel.
TEST(BadInput, OptionValuesAtTheirLimitsDrawAndWriteWithoutFault) {
  struct OptionSet {
    Args options;
    const char* picture;  // expected copy of bild.png
  };
  const OptionSet optionSets[] = {
      {{"m", "0"}, "limits_matrix_size_0.png"},
      {{"m", "-5"}, "limits_matrix_far.png"},
      {{"m", "2147483647"}, "limits_matrix_far.png"},
      {{"m", "100000"}, "limits_matrix_far.png"},
      {{"d", "0"}, "limits_table.png"},
      {{"d", "-1"}, "limits_table.png"},
      {{"d", "2147483647"}, "limits_table_from_far_cell.png"},
      {{"d", "-2147483648"}, "limits_table_from_far_cell.png"},
      {{"g", "R", "-1"}, "limits_graph_group_minus_1.png"},
      {{"g", "R", "2147483647"}, "limits_graph_group_max.png"},
      {{"G", "R", "-2147483648"}, "limits_graph_bars_group_min.png"},
      {{"P", "101"}, "limits_table.png"},
      {{"p", "-5"}, "limits_table_transport_off.png"},
      {{"p", "2147483647"}, "limits_table.png"},
      {{"v", "x", "2147483647"}, "limits_net_moved_off.png"},
      {{"m", "3", "y", "-2147483648"}, "limits_matrix_moved_off.png"},
      {{"v", "--size=1x1"}, "limits_1x1.png"},
      {{"m", "1", "--size=1x1"}, "limits_1x1.png"},
      {{"g", "--size=2x45"}, "limits_2x45.png"},
      {{"k", "--size=16384x2"}, "limits_16384x2.png"},
  };
  for (const OptionSet& set : optionSets) {
    Args commands = set.options;
    for (const char* command : {"--step=6", "--picture", "--png", "--dump", "--redraw"}) {
      commands.push_back(command);
    }
    // Option "P" tells the seed it took from the clock.
    const bool seeded = set.options.front() == "P";
    if (seeded) commands.push_back("--seed=7");
    const Case c{
        set.options.front().c_str(),
        [&](const Workspace& s) {
          Args args{"Demo", s.put("net.txt", kNet), s.put("input.txt", kInput)};
          args.insert(args.end(), commands.begin(), commands.end());
          return args;
        },
        0,
        seeded ? "Startwert: 7\n" : "",
        {"protok.txt", "zustand.txt", "bild.pcl", "bild.png"},
        [&](const Workspace& s) {
          // The offsets are taken off again: every set dumps the same net.
          EXPECT_EQ(
              testing::compareWithExpectedFile(s.run() / "zustand.txt", "pair_step_6.zustand.txt"),
              "");
          EXPECT_EQ(testing::compareWithExpectedPicture(s.run() / "bild.png", set.picture), "");
          expectPrintJobOfThePng(s);
        }};
    SCOPED_TRACE(::testing::PrintToString(set.options));
    runCase(c);
  }
}

TEST(BadInput, VeryLargeFilesAreReadWhole) {
  if (kSanitizerBuild) GTEST_SKIP() << "too slow under the sanitizers";
  for (const Case& c : largeCases()) runCase(c);
}

}  // namespace
}  // namespace zellnetz
