// zellnetz-batch --check through the real program: one case for each kind
// of warning, nets and inputs that must check clean, and the exit statuses
// of file errors, missing cells and a bad command line. A check writes no
// file but protok.txt.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Two cells with every value set, and an input that reaches its stop marker.
const std::string kNet =
    "* zwei Zellen\n"
    "z A 1 2\ns 10\na 0.5\nr 2\nc B 5 1\n"
    "z B 1 8\ns 10\na 0.5\nr 2\nc A 5 1\n";
// Steps rise from 0 over the marker's 3 to 5, and both names exist in kNet, so this input adds no
// warning of its own to a case about the net.
const std::string kInput = "A 0\n*** 3\nB 5\n.\n";

// Builds the complete line, line feed included, so that expected output is made by joining calls
// with + and compared byte for byte.
std::string netWarning(int line, const std::string& text) {
  return "Warnung: " + text + " (netz.txt, Zeile " + std::to_string(line) + ")\n";
}
std::string inputWarning(int line, const std::string& text) {
  return "Warnung: " + text + " (eingabe.txt, Zeile " + std::to_string(line) + ")\n";
}

// The constructor does the whole run. The directory is a member, so a test can still look at the
// files the run left for as long as this object lives.
struct Checked {
  testing::TempDir dir;
  testing::BatchOutcome outcome;

  // `tail` follows the three positional arguments and replaces the default, so a caller that
  // passes its own must name --check again.
  Checked(const std::string& net, const std::string& input, const Args& tail = {"--check"}) {
    testing::writeFile(dir / "netz.txt", net);
    testing::writeFile(dir / "eingabe.txt", input);
    Args args{"Demo", "netz.txt", "eingabe.txt"};
    args.insert(args.end(), tail.begin(), tail.end());
    // Must come after both writeFile calls, as the program reads these files by name from `dir`.
    outcome = testing::runBatchProcess(dir.path(), args);
  }
};

// Compared as a whole set: an additional file fails a test just as a missing one does.
const std::set<std::string> kInputsAndProtocol{"netz.txt", "eingabe.txt", "protok.txt"};

struct Case {
  const char* name;
  std::string net;
  std::string input;
  std::string warnings;  // standard error, in order
};

std::vector<Case> warningCases() {
  const std::string vertauscht = "Netz- und Eingabedatei vertauscht?";
  return {
      {"upper-case key", kNet + "z C 2 2\nS 10\nA 0.5\nR 2\n", kInput,
       netWarning(12, "Zelle \"C\" ohne Schwelle (s), Abklingfaktor (a) und Refraktärzeit (r)") +
           netWarning(13, "Zeile beginnt mit großem \"S\" und gilt darum als Kommentar") +
           netWarning(14, "Zeile beginnt mit großem \"A\" und gilt darum als Kommentar") +
           netWarning(15, "Zeile beginnt mit großem \"R\" und gilt darum als Kommentar")},
      {"unknown key letter", kNet + "q 5\n", kInput,
       netWarning(12, "unbekannter Schlüssel \"q\": die Zeile wird übersprungen")},
      {"decimal comma in the net", "z A 1 2\ns 150,5\na 0.5\nr 2,0\n", "A 0\n",
       netWarning(2, "Zahl \"150,5\" wird als 150 gelesen") +
           netWarning(4, "Zahl \"2,0\" wird als 2 gelesen")},
      {"decimal comma in the input", kNet, "A 0\nB 1,5\n",
       inputWarning(2, "Zahl \"1,5\" wird als 1 gelesen")},
      {"cell left without threshold, decay or refractory period",
       "z A 1 2\na 0.5\nr 2\nz B 1 8\ns 10\nz C 2 2\ns 10\na 0.5\nr 2\n", "A 0\n",
       netWarning(1, "Zelle \"A\" ohne Schwelle (s)") +
           netWarning(4, "Zelle \"B\" ohne Abklingfaktor (a) und Refraktärzeit (r)")},
      {"connection left without weight or delay",
       "z A 1 2\ns 10\na 0.5\nr 2\nc A\nc A 3\nc A 3 1\n", "A 0\n",
       netWarning(5, "Verbindung zu \"A\" ohne Gewicht (w) und Verzögerung (d)") +
           netWarning(6, "Verbindung zu \"A\" ohne Verzögerung (d)")},
      {"input record naming no cell", kNet, "A 0\nX 1\n***  2\n",
       inputWarning(2, "Eintrag \"X\" (Takt 1): keine Zelle heißt so")},
      {"first record with its step on the next line", kNet, "\nX\n2,5\n.\n",
       inputWarning(2, "Eintrag \"X\" (Takt 2): keine Zelle heißt so") +
           inputWarning(3, "Zahl \"2,5\" wird als 2 gelesen")},
      {"input records out of step order", kNet, "A 5\nB 2\nA 7\n",
       inputWarning(2, "Eintrag \"B\" mit Takt 2 nach Takt 5: die Eingabe endet davor")},
      {"first record before step 0", kNet, "A\n",
       inputWarning(1, "Eintrag \"A\" mit Takt -1: die Eingabe endet davor")},
      {"stop marker never reached", kNet, "A 5\n*** 3\nB 9 . *** 12\n.\n*** 20\n",
       inputWarning(2, "Stoppmarke *** (Takt 3) wird nie erreicht: die Eingabe endet davor") +
           inputWarning(3, "Stoppmarke *** (Takt 12) wird nie erreicht: die Eingabe endet davor") +
           inputWarning(5, "Stoppmarke *** (Takt 20) wird nie erreicht: die Eingabe endet davor")},
      {"empty net", "* nichts\n", "*** 3\n", "Warnung: das Netz hat keine Zelle (netz.txt)\n"},
      {"files swapped", kInput, kNet,
       netWarning(1, "sieht aus wie eine Eingabedatei (Name und Takt je Eintrag): " + vertauscht) +
           inputWarning(2, "sieht aus wie eine Netzbeschreibung (Zeile \"z Name Zeile Spalte\"): " +
                               vertauscht)},
  };
}

TEST(FileCheck, EachKindOfWarningIsSaidWithFileAndLineAndExitsSix) {
  for (const Case& c : warningCases()) {
    SCOPED_TRACE(c.name);
    const Checked checked(c.net, c.input);
    EXPECT_EQ(checked.outcome.status, 6);
    // Equality, not a search, so the order of the warnings and the absence of further ones are
    // tested too.
    EXPECT_EQ(checked.outcome.standardError, c.warnings);
    EXPECT_EQ(testing::fileNamesIn(checked.dir.path()), kInputsAndProtocol);
    // Warnings go to standard error alone; the protocol file is created but stays empty.
    EXPECT_EQ(testing::readFile(checked.dir / "protok.txt"), "");
  }
}

// What loading fills in or drops is not warned of: defaults blocks and file-
// wide lines below the lines they fill, key words longer than one letter,
// comments, upper-case words that read as no key line, and connections that
// a later block of the same cell replaces (the "c" line above every cell
// belongs to the cell defined last).
TEST(FileCheck, WhatLoadingCompletesOrDropsChecksClean) {
  // "c B" lacks weight and delay and "c A 1" lacks the delay; the block after "f" supplies them
  // with w 3 and d 1, and s, a and r for both cells.
  const std::string filled =
      "* Kommentar\nDies ist ein Kommentar\nZellen folgen\n"
      "zelle A 1 2\nc B\nc A 1\nz B 1 8\nc A 2 1\n"
      "f\ns 10\na 0.5\nr 2\nw 3\nd 1\n";
  // The first "c B" has no weight or delay, but it falls to B, the last cell, whose own "c A 1 1"
  // replaces it, so nothing is left to warn of.
  const std::string replaced =
      "c B\nz A 1 2\ns 10\na 0.5\nr 2\nc B 1 1\n"
      "z B 1 8\ns 10\na 0.5\nr 2\nc A 1 1\n";
  for (const std::string& net : {filled, replaced}) {
    SCOPED_TRACE(net);
    // Equal steps in a row are in order, and several records may share a line. "B 1" would step
    // back from 4, but it stands after the ending dot and draws no warning.
    const Checked checked(net, "A 0\nA 0 B 0\n*** 4 . B 1\n");
    EXPECT_EQ(checked.outcome.status, 0);
    EXPECT_EQ(checked.outcome.standardError, "");
    EXPECT_EQ(testing::fileNamesIn(checked.dir.path()), kInputsAndProtocol);
  }
}

// The numbers of a connection line are judged whether the line makes a
// connection (loading reads them), is dropped in the defaults mode or
// stands before the first cell (loading reads none of them).
TEST(FileCheck, NumbersOfEveryConnectionLineAreChecked) {
  const Checked checked(
      "c A 1,5 1\nz A 1 2\ns 10\na 0.5\nr 2\nc A 0,5 2,0\nc A 1 1\nf\nc A 2,5 1\n", "A 0\n");
  EXPECT_EQ(checked.outcome.status, 6);
  EXPECT_EQ(checked.outcome.standardError, netWarning(1, "Zahl \"1,5\" wird als 1 gelesen") +
                                               netWarning(6, "Zahl \"0,5\" wird als 0 gelesen") +
                                               netWarning(6, "Zahl \"2,0\" wird als 2 gelesen") +
                                               netWarning(9, "Zahl \"2,5\" wird als 2 gelesen"));
}

TEST(FileCheck, TheExamplesCheckClean) {
  // The loop variable is a std::string, not a const char*, so that `example + "_net.txt"` below
  // joins text.
  for (const std::string example : {"chain", "inhibition", "learning"}) {
    SCOPED_TRACE(example);
    const fs::path dir = testing::sourceDir() / "examples";
    // The examples are copied into the temporary directory, which keeps protok.txt out of the
    // source tree.
    const Checked checked(testing::readFile(dir / (example + "_net.txt")),
                          testing::readFile(dir / (example + "_input.txt")), {"v", "--check"});
    EXPECT_EQ(checked.outcome.status, 0);
    EXPECT_EQ(checked.outcome.standardError, "");
    EXPECT_EQ(testing::fileNamesIn(checked.dir.path()), kInputsAndProtocol);
  }
}

// The unknown record Q alone would end with 6; the missing cell XY takes precedence with 3, and
// its message follows the warning.
TEST(FileCheck, MissingCellsExitThreeAfterTheWarnings) {
  const Checked checked(kNet + "c XY 1 1\n", "A 0\nQ 1\n");
  EXPECT_EQ(checked.outcome.status, 3);
  // The message holds the resolved path, so the expected text needs fs::canonical in case the
  // temporary directory is reached through a symbolic link.
  EXPECT_EQ(checked.outcome.standardError,
            inputWarning(2, "Eintrag \"Q\" (Takt 1): keine Zelle heißt so") +
                "Netzfehler: Zelle \"XY\" fehlt (netz.txt, Zeile 12); Details in " +
                (fs::canonical(checked.dir.path()) / "protok.txt").string() + "\n");
  // The protocol ends its lines with CR LF although the net uses LF alone.
  EXPECT_EQ(testing::readFile(checked.dir / "protok.txt"), ">c XY 1 1\r\n****Zelle fehlt****\r\n");
}

// Checked cannot serve here, since it writes both files. The input is absent in both cases, so
// status 2 in the second shows that the command line is judged before the missing file is
// reported.
TEST(FileCheck, FileErrorsAndBadCommandLinesKeepTheirStatus) {
  struct Refusal {
    const char* name;
    Args tail;
    int status;
    std::string standardError;
  };
  const Refusal refusals[] = {
      {"missing input file", {"--check"}, 1, "zellnetz-batch: Datei nicht gefunden: fehlt.txt\n"},
      {"check with a command", {"--check", "--step"}, 2, "--check runs no batch command"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    testing::TempDir dir;
    testing::writeFile(dir / "netz.txt", kNet);
    Args args{"Demo", "netz.txt", "fehlt.txt"};
    args.insert(args.end(), r.tail.begin(), r.tail.end());
    const testing::BatchOutcome outcome = testing::runBatchProcess(dir.path(), args);
    EXPECT_EQ(outcome.status, r.status);
    // Only a part of the message is looked for, so text around it may change without failing the
    // test.
    EXPECT_NE(outcome.standardError.find(r.standardError), std::string::npos)
        << outcome.standardError;
  }
}

}  // namespace
}  // namespace zellnetz
