// zellnetz-export as a program: the files it writes, read back through the
// HDF5 library, its report of approximations and its exit statuses.
#include <hdf5.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zellnetz::testing {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the shell did not end by a normal exit, for instance when a signal
// killed it, so a crash cannot pass for one of the program's own statuses.
struct ExportRun {
  int status = -1;
  std::string standardError;
  std::string standardOutput;
};

// Within single quotes the shell treats every character literally except the quote itself. That
// one closes the string, adds an escaped quote and opens the string again: a'b becomes 'a'\''b'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs zellnetz-export in `dir`; `prefix` is shell code run before it (a
// file size limit).
ExportRun runExport(const TempDir& dir, const std::vector<std::string>& arguments,
                    const std::string& prefix = "") {
  const fs::path errors = dir / "stderr.txt";
  const fs::path output = dir / "stdout.txt";
  // The exec puts the program in the place of bash, so the status is the program's own, and limits
  // or ignored signals set by the prefix carry over to it. A prefix that is not empty has to end
  // in && to join on.
  std::string command = "cd " + shellQuoted(dir.path().string()) + " && " + prefix + " exec " +
                        shellQuoted((binaryDir() / "zellnetz-export").string());
  for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
  command += " 2>" + shellQuoted(errors.string()) + " >" + shellQuoted(output.string());
  // The finished command is quoted a second time because it passes through two shells: the one
  // that system() starts and the bash named here. Bash is named so that the prefix means the same
  // whatever the system's sh is.
  const int raw = std::system(("/bin/bash -c " + shellQuoted(command)).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(errors), readFile(output)};
}

// T and the HDF5 memory type have to agree, since the library writes straight into the vector. It
// converts from the type in the file, so the values read say nothing of the width they were stored
// in.
template <class T>
std::vector<T> readDataset(const fs::path& file, const std::string& path, hid_t type) {
  const hid_t f = H5Fopen(file.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so fits only functions that
  // return void.
  EXPECT_GE(f, 0) << file;
  const hid_t d = H5Dopen2(f, path.c_str(), H5P_DEFAULT);
  EXPECT_GE(d, 0) << path;
  const hid_t space = H5Dget_space(d);
  std::vector<T> values(static_cast<std::size_t>(H5Sget_simple_extent_npoints(space)));
  // An empty vector may have a null data pointer, and there is nothing to read then.
  if (!values.empty()) H5Dread(d, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data());
  H5Sclose(space);
  H5Dclose(d);
  H5Fclose(f);
  return values;
}

std::vector<double> reals(const fs::path& file, const std::string& path) {
  return readDataset<double>(file, path, H5T_NATIVE_DOUBLE);
}
std::vector<std::uint64_t> ids(const fs::path& file, const std::string& path) {
  return readDataset<std::uint64_t>(file, path, H5T_NATIVE_UINT64);
}

// Two cells named A, B and C; the connections belong to the A found by
// name, the one defined later. Defaults block at the end.
constexpr const char* kNet =
    "z A 1 2\r\nc B 0.5 0\r\nc C 2.0 3\r\n"
    "z A 9 9\r\n"
    "z B 1 4\r\n"
    "z C 1 6\r\nr 3\r\n"
    "f\r\ns 1.0\r\na 0.5\r\nr 3\r\n";

TEST(ExportProgram, WritesCellsEdgesAndStimuli) {
  TempDir dir;
  writeFile(dir / "net.txt", kNet);
  // A twice in step 2 gives one stimulus; the run stops after step 4.
  writeFile(dir / "in.txt", "A 2 A 2 B 2\r\nC 4\r\n*** 4\r\nB 7\r\n.\r\n");
  const ExportRun run = runExport(dir, {"net.txt", "in.txt", "out"});
  EXPECT_EQ(run.status, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  // Steps count from 0, so a stop in step 4 makes five of them. The three stimuli are A and B in
  // step 2 and C in step 4; B in step 7 comes after the stop.
  EXPECT_EQ(run.standardOutput,
            "Geschrieben nach out: 4 Zellen, 2 Verbindungen, 3 Reize, 5 Zeittakte.\n"
            "Exportiert bis zur ersten Stoppmarke *** (Zeittakt 4); mehr Zeittakte exportiert "
            "--steps=N.\n");

  const fs::path nodes = dir / "out/network/nodes.h5";
  // List order: C, B, the second A, the first A.
  EXPECT_EQ(ids(nodes, "/nodes/zellen/node_id"), (std::vector<std::uint64_t>{0, 1, 2, 3}));
  // The columns are the last numbers of the z lines and tell the two cells named A apart: 9 is the
  // later one, 2 the first. Cells defined later stand nearer the front.
  EXPECT_EQ(readDataset<std::int32_t>(nodes, "/nodes/zellen/0/column", H5T_NATIVE_INT32),
            (std::vector<std::int32_t>{6, 4, 9, 2}));
  // C's own r 3 equals the default r 3, so all four cells have the same parameters and share one
  // type.
  EXPECT_EQ(ids(nodes, "/nodes/zellen/node_type_id"), (std::vector<std::uint64_t>{1, 1, 1, 1}));

  const fs::path edges = dir / "out/network/edges.h5";
  // Id 2 is the later A, although the c lines stand under the first one, id 3.
  EXPECT_EQ(ids(edges, "/edges/zellen_zellen/source_node_id"), (std::vector<std::uint64_t>{2, 2}));
  // Newest connection first: C, then B.
  EXPECT_EQ(ids(edges, "/edges/zellen_zellen/target_node_id"), (std::vector<std::uint64_t>{0, 1}));
  EXPECT_EQ(reals(edges, "/edges/zellen_zellen/0/syn_weight"), (std::vector<double>{2.0, 0.5}));
  // One more than the delays in the net: 3 gives 4.0 for C, and 0 gives 1.0 for B.
  EXPECT_EQ(reals(edges, "/edges/zellen_zellen/0/delay"), (std::vector<double>{4.0, 1.0}));

  // Virtual nodes in the order of their first stimulus, within a step in
  // list order: B, the second A, C.
  const fs::path stimulusEdges = dir / "out/network/stimulus_edges.h5";
  EXPECT_EQ(ids(stimulusEdges, "/edges/reize_zellen/target_node_id"),
            (std::vector<std::uint64_t>{1, 2, 0}));
  // The threshold is 1 and the floor -1, so 12 lifts a cell from its floor to 11, ten above the
  // threshold.
  EXPECT_EQ(reals(stimulusEdges, "/edges/reize_zellen/0/syn_weight"),
            (std::vector<double>{12.0, 12.0, 12.0}));
  EXPECT_EQ(reals(stimulusEdges, "/edges/reize_zellen/0/delay"),
            (std::vector<double>{1.0, 1.0, 1.0}));
  const fs::path spikes = dir / "out/inputs/stimuli.h5";
  // A stimulus of step t is a spike at time t + 1: step 2 gives 3.0 and step 4 gives 5.0.
  EXPECT_EQ(reals(spikes, "/spikes/reize/timestamps"), (std::vector<double>{3.0, 3.0, 5.0}));
  // These ids count the virtual nodes, not the cells. They lead to the cells through the stimulus
  // edges checked above.
  EXPECT_EQ(ids(spikes, "/spikes/reize/node_ids"), (std::vector<std::uint64_t>{0, 1, 2}));

  const std::string simulation = readFile(dir / "out/simulation_config.json");
  EXPECT_NE(simulation.find("\"tstop\": 5.0"), std::string::npos) << simulation;
  const std::string dynamics =
      readFile(dir / "out/components/point_neuron_models/node_type_1.json");
  EXPECT_NE(dynamics.find("\"V_th\": 1.0"), std::string::npos) << dynamics;
  EXPECT_NE(dynamics.find("\"t_ref\": 3.0"), std::string::npos) << dynamics;
  // The floor of the potential, the threshold with its sign turned.
  EXPECT_NE(dynamics.find("\"V_min\": -1.0"), std::string::npos) << dynamics;
}

TEST(ExportProgram, StepsOptionRunsPastStopMarkers) {
  TempDir dir;
  writeFile(dir / "net.txt", kNet);
  writeFile(dir / "in.txt", "A 2\r\n*** 4\r\nB 7\r\nC 30\r\n.\r\n");
  const ExportRun run = runExport(dir, {"net.txt", "in.txt", "out", "--steps=20"});
  EXPECT_EQ(run.status, 0) << run.standardError;
  // The steps asked for end the run: no word of a stop marker.
  EXPECT_EQ(run.standardOutput,
            "Geschrieben nach out: 4 Zellen, 2 Verbindungen, 2 Reize, 20 Zeittakte.\n");
  // B in step 7 now counts although it follows the stop marker, and arrives as 8.0. C in step 30
  // lies beyond the 20 steps and is dropped.
  EXPECT_EQ(reals(dir / "out/inputs/stimuli.h5", "/spikes/reize/timestamps"),
            (std::vector<double>{3.0, 8.0}));
  EXPECT_NE(readFile(dir / "out/simulation_config.json").find("\"tstop\": 20.0"),
            std::string::npos);
}

// One of each is counted in the singular; connections that are not
// written (no target, never delivering) are not counted.
TEST(ExportProgram, SummaryCountsInTheSingularAndOnlyWrittenConnections) {
  // Of the three connections one has no target cell and one has no delay given and so never
  // delivers, which leaves one to count. The stop in step 0 makes a run of a single step and drops
  // the stimulus of step 2.
  TempDir dir;
  writeFile(dir / "net.txt",
            "z A 0 0\r\nc B 1.0 1\r\nc X 1.0 1\r\nc B 1.0\r\nz B 0 2\r\n"
            "f\r\ns 1\r\na 0.5\r\nr 2\r\n");
  writeFile(dir / "in.txt", "A 0\r\n*** 0\r\nA 2\r\n.\r\n");
  const ExportRun run = runExport(dir, {"net.txt", "in.txt", "out dir"});
  // The status comes from the missing cell X; the files are written and summed up all the same.
  EXPECT_EQ(run.status, 3) << run.standardError;
  EXPECT_EQ(run.standardOutput,
            "Geschrieben nach out dir: 2 Zellen, 1 Verbindung, 1 Reiz, 1 Zeittakt.\n"
            "Exportiert bis zur ersten Stoppmarke *** (Zeittakt 0); mehr Zeittakte exportiert "
            "--steps=N.\n");
  // A run to the end of the input, or to a stop marker that only the end
  // follows, says nothing of a stop marker.
  writeFile(dir / "in.txt", "A 0\r\nA 3\r\n*** 3\r\n.\r\n");
  const ExportRun toTheEnd = runExport(dir, {"net.txt", "in.txt", "out"});
  EXPECT_EQ(toTheEnd.standardOutput.find("Stoppmarke"), std::string::npos)
      << toTheEnd.standardOutput;
  // The number of steps is left open; both stimuli, in steps 0 and 3, must be in.
  EXPECT_TRUE(toTheEnd.standardOutput.starts_with(
      "Geschrieben nach out: 2 Zellen, 1 Verbindung, 2 Reize, "))
      << toTheEnd.standardOutput;
}

// Weights and delays are 64-bit reals: a weight of 0.1 comes back exactly.
TEST(ExportProgram, WeightsKeepEveryBitOfTheNet) {
  TempDir dir;
  writeFile(dir / "net.txt",
            "z A 1 2\r\nc B 0.1 0\r\nc C -0.3 2\r\nz B 1 4\r\nz C 1 6\r\n"
            "f\r\ns 1.0\r\na 0.5\r\nr 3\r\n");
  writeFile(dir / "in.txt", "A 0\r\n.\r\n");
  const ExportRun run = runExport(dir, {"net.txt", "in.txt", "out"});
  ASSERT_EQ(run.status, 0) << run.standardError;
  const fs::path edges = dir / "out/network/edges.h5";
  // Compared without tolerance: 0.1 stored in 32 bits would come back as about 0.1000000015 and
  // fail.
  EXPECT_EQ(reals(edges, "/edges/zellen_zellen/0/syn_weight"), (std::vector<double>{-0.3, 0.1}));
  // The delays, 3.0 and 1.0, fit a 32-bit real exactly, and reading converts without a word. Only
  // the type stored in the file shows the width, so it is asked for directly.
  const hid_t f = H5Fopen(edges.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  ASSERT_GE(f, 0);
  for (const char* name : {"/edges/zellen_zellen/0/syn_weight", "/edges/zellen_zellen/0/delay"}) {
    const hid_t d = H5Dopen2(f, name, H5P_DEFAULT);
    ASSERT_GE(d, 0) << name;
    const hid_t type = H5Dget_type(d);
    EXPECT_EQ(H5Tget_class(type), H5T_FLOAT) << name;
    EXPECT_EQ(H5Tget_size(type), 8u) << name;
    H5Tclose(type);
    H5Dclose(d);
  }
  H5Fclose(f);
}

struct ReportCase {
  const char* what;
  const char* net;
  std::vector<std::string> options;
  const char* line;  // expected in the report
  // 5 goes with an approximation and 3 with a missing target cell. Connections that never deliver
  // are only mentioned and leave the status at 0, as leaving them out changes nothing.
  int status;
};

TEST(ExportProgram, ReportsEachKindOfApproximation) {
  const char* cells = "z A 0 0\r\nc B 1.0 1\r\nz B 0 2\r\n";
  // Has to be a named string that outlives the cases, because the transport case keeps only a
  // pointer to its characters.
  const std::string plain = std::string(cells) + "f\r\ns 1.0\r\na 0.5\r\nr 2\r\n";
  // Each net departs from a plain one in a single point. For the replaced spike, r 2 lets the
  // sender fire every 3 steps at the soonest, and a delay of 3 is not shorter than that. Leaving a
  // or r out of the f block touches both cells, hence the plural there, while s 0 under B concerns
  // that cell alone.
  const ReportCase cases[] = {
      {"learning",
       "z A 0 0\r\nc B 1.0 1\r\nl 0.1\r\nz B 0 2\r\nv 0.5\r\nf\r\ns 1\r\na 0.5\r\nr 2\r\n",
       {},
       "Näherung: Lernende Verbindungen, mit dem Gewicht beim Export fest: 1 Verbindung",
       5},
      {"negative learning increment",
       "z A 0 0\r\nc B 1.0 1\r\nl -0.25\r\nz B 0 2\r\nv 0.5\r\nh 0.1\r\nf\r\ns 1\r\na 0.5\r\nr "
       "2\r\n",
       {},
       "Näherung: Lernende Verbindungen, mit dem Gewicht beim Export fest: 1 Verbindung",
       5},
      {"weight factor",
       "z A 0 0\r\nc B 1.0 1\r\ni 0.9\r\nz B 0 2\r\nf\r\ns 1\r\na 0.5\r\nr 2\r\n",
       {},
       "Näherung: Gewichtsfaktor ungleich 1, als Faktor 1 exportiert: 1 Verbindung",
       5},
      {"transport",
       plain.c_str(),
       {"p", "50"},
       "Näherung: Transportwert unter 99, Verzögerung als feste Verzögerung exportiert: 1 "
       "Verbindung",
       5},
      {"replaced spike",
       "z A 0 0\r\nc B 1.0 3\r\nz B 0 2\r\nf\r\ns 1\r\na 0.5\r\nr 2\r\n",
       {},
       "Näherung: Verzögerung nicht kürzer als der kürzeste Abstand zweier Impulse des Senders, "
       "ersetzte Impulse werden doch zugestellt: 1 Verbindung",
       5},
      {"decay",
       "z A 0 0\r\nc B 1.0 1\r\nz B 0 2\r\nf\r\ns 1\r\nr 2\r\n",
       {},
       "Näherung: Zerfallsfaktor außerhalb von 0 bis 1, auf 0 oder 1 begrenzt: 2 Zellen",
       5},
      {"threshold",
       "z A 0 0\r\nc B 1.0 0\r\nz B 0 2\r\ns 0\r\nf\r\ns 1\r\na 0.5\r\nr 2\r\n",
       {},
       "Näherung: Schwelle 0 oder kleiner, als Zelle mit Dauerstrom exportiert: 1 Zelle",
       5},
      {"refractory period",
       "z A 0 0\r\nc B 1.0 1\r\nz B 0 2\r\nf\r\ns 1\r\na 0.5\r\n",
       {},
       "Näherung: Refraktärzeit unter 0, bis zum Ende des Laufs refraktär: 2 Zellen",
       5},
      {"missing cell",
       "z A 0 0\r\nc X 1.0 1\r\nz B 0 2\r\nf\r\ns 1\r\na 0.5\r\nr 2\r\n",
       {},
       "Näherung: Verbindungen ohne Zielzelle, nicht exportiert: 1 Verbindung",
       3},
      {"never delivers",
       "z A 0 0\r\nc B 1.0\r\nz B 0 2\r\nf\r\ns 1\r\na 0.5\r\nr 2\r\n",
       {},
       "Hinweis: Verbindungen mit Verzögerung unter 0 stellen nie zu, nicht exportiert: 1 "
       "Verbindung",
       0},
  };
  for (const ReportCase& c : cases) {
    TempDir dir;
    writeFile(dir / "net.txt", c.net);
    writeFile(dir / "in.txt", "A 0\r\n.\r\n");
    std::vector<std::string> arguments{"net.txt", "in.txt", "out"};
    // Options come after the three names, which the program takes by position.
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ExportRun run = runExport(dir, arguments);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.standardError;
    // Whole lines: "1 Verbindung" must not pass for "1 Verbindungen".
    EXPECT_NE(run.standardError.find(std::string(c.line) + "\n"), std::string::npos)
        << c.what << "\n"
        << run.standardError;
    // Approximations and missing cells do not stop the export, so the edges file must exist
    // whatever the status.
    EXPECT_TRUE(fs::exists(dir / "out/network/edges.h5")) << c.what;
  }
}

TEST(ExportProgram, MissingCellIsNamedLikeTheProtocol) {
  TempDir dir;
  writeFile(dir / "net.txt", "z A 0 0\r\nc X 1.0 1\r\n");
  writeFile(dir / "in.txt", ".\r\n");
  const ExportRun run = runExport(dir, {"net.txt", "in.txt", "out"});
  EXPECT_EQ(run.status, 3);
  // The offending line is echoed after a > and the message follows at once on the next line, so
  // the two are searched for as one piece.
  EXPECT_NE(run.standardError.find(">c X 1.0 1\n****Zelle fehlt****\n"), std::string::npos)
      << run.standardError;
}

struct FailureCase {
  const char* what;
  std::vector<std::string> arguments;
  // Shell code put before the program, needed only where the surroundings have to make the export
  // fail.
  std::string prefix;
  const char* message;
  int status;
};

TEST(ExportProgram, FileErrorsAndBadOptions) {
  // Enough connections that the edges file outgrows a 64 KiB limit.
  std::string big = "z A 0 0\r\n";
  // The weights and delays are 8 bytes each, so 3000 connections need 48,000 bytes for these
  // alone, before the ids of both ends. All of them lead from A back to A, which keeps the net to
  // one cell.
  for (int i = 0; i < 3000; ++i) big += "c A 0.5 0\r\n";
  big += "f\r\ns 1\r\na 0.5\r\nr 2\r\n";
  // Status 1 stands for trouble with files, 2 for a bad command line. In the full disk case ulimit
  // -f counts in units of 1024 bytes in bash. Writing past the limit normally kills a process with
  // XFSZ; the trap makes the program inherit that signal as ignored, so the write fails with an
  // error it can report. Without the trap the run would end with -1 here.
  const FailureCase cases[] = {
      {"missing net file",
       {"none.txt", "in.txt", "out"},
       "",
       "zellnetz-export: Datei nicht gefunden: none.txt",
       1},
      {"missing input file",
       {"net.txt", "none.txt", "out"},
       "",
       "zellnetz-export: Datei nicht gefunden: none.txt",
       1},
      {"output below a file",
       {"net.txt", "in.txt", "in.txt/out"},
       "",
       "zellnetz-export: Ungültiger Dateiname: in.txt/out",
       1},
      {"full disk",
       {"big.txt", "in.txt", "out"},
       "trap '' XFSZ && ulimit -f 64 &&",
       "zellnetz-export: Zu wenig Speicherplatz: out/network/edges.h5",
       1},
      {"unknown option",
       {"net.txt", "in.txt", "out", "--stop"},
       "",
       "zellnetz-export: unbekannte Option: --stop",
       2},
      {"bad step count",
       {"net.txt", "in.txt", "out", "--steps=0"},
       "",
       "zellnetz-export: ungültige Schrittzahl: --steps=0",
       2},
      {"too few parameters", {"net.txt", "in.txt"}, "", "Aufruf: zellnetz-export", 2},
  };
  for (const FailureCase& c : cases) {
    TempDir dir;
    // Every case gets the same files in a fresh directory; the missing ones are simply names that
    // are not written here.
    writeFile(dir / "net.txt", kNet);
    writeFile(dir / "big.txt", big);
    writeFile(dir / "in.txt", "A 0\r\n.\r\n");
    const ExportRun run = runExport(dir, c.arguments, c.prefix);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.standardError;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << c.what << "\n"
                                                                    << run.standardError;
    // A failed file is removed, never left half written.
    EXPECT_FALSE(fs::exists(dir / "out/network/edges.h5.tmp")) << c.what;
    // In the full disk case the edges file was already begun, so neither its temporary name nor
    // its final one may be left. The other file errors come before any edges are written.
    if (c.status == 1) {
      EXPECT_FALSE(fs::exists(dir / "out/network/edges.h5")) << c.what;
    }
  }
}

TEST(ExportProgram, AnswersHelpAndVersionLikeTheOtherPrograms) {
  TempDir dir;
  for (const char* help : {"--help", "-h"}) {
    const ExportRun run = runExport(dir, {help});
    EXPECT_EQ(run.status, 0) << help << run.standardError;
    EXPECT_TRUE(run.standardOutput.starts_with(
        "Aufruf: zellnetz-export NETZDATEI EINGABEDATEI AUSGABEORDNER [OPTION...] [--steps=N]\n"))
        << run.standardOutput;
    EXPECT_NE(run.standardOutput.find("R\u00fcckgabewert:"), std::string::npos);
    EXPECT_NE(run.standardOutput.find("--steps=N"), std::string::npos);
    EXPECT_EQ(run.standardError, "");
  }
  const ExportRun version = runExport(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.standardOutput.starts_with("zellnetz-export 0.")) << version.standardOutput;
  EXPECT_TRUE(version.standardOutput.ends_with(" edition)\n")) << version.standardOutput;
  // Nothing was written for either but the captured output.
  std::vector<std::string> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    written.push_back(entry.path().filename().string());
  }
  std::ranges::sort(written);
  EXPECT_EQ(written, (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

// The edge files grow with the net: a net of a few cells gives files of a
// few kilobytes, not a chunk of 65,536 edges per dataset.
TEST(ExportProgram, SmallNetGivesSmallEdgeFiles) {
  TempDir dir;
  writeFile(dir / "net.txt", kNet);
  writeFile(dir / "in.txt", "A 2 B 2\r\n.\r\n");
  const ExportRun run = runExport(dir, {"net.txt", "in.txt", "out"});
  ASSERT_NE(run.status, 1) << run.standardError;
  for (const char* file : {"out/network/edges.h5", "out/network/stimulus_edges.h5"}) {
    EXPECT_LT(fs::file_size(dir / file), 64U * 1024U) << file;
  }
  EXPECT_EQ(ids(dir / "out/network/edges.h5", "/edges/zellen_zellen/target_node_id").size(), 2U);
}

}  // namespace
}  // namespace zellnetz::testing
