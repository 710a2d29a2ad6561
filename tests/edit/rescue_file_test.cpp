// The name of the file that unsaved edits are rescued to when the window is told to end.
#include "edit/rescue_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "support/test_support.h"

namespace zellnetz::testing {
namespace {

// Checks the three steps of rescuing unsaved edits: which net file they belong to, which free name
// beside it they are saved under, and what note reports the result. The tests call the functions
// directly with paths and errors, and only the one about existing names puts files on disk.
TEST(RescueFile, IsTheNetFilesNameWithoutItsLastSuffixBesideIt) {
  struct Case {
    std::string netFile;
    std::string expected;
  };
  // Only the last suffix goes, so "a.b.net" keeps "a.b", and the leading dot of ".netz" is part of
  // the name and not a suffix. An empty path falls back to "netz".
  const Case cases[] = {
      {"netz.txt", "netz.gerettet.txt"},
      {"/daten/versuch/netz.txt", "/daten/versuch/netz.gerettet.txt"},
      {"a.b.net", "a.b.gerettet.txt"},
      {"netz", "netz.gerettet.txt"},
      {"ordner/.netz", "ordner/.netz.gerettet.txt"},
      {"", "netz.gerettet.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netFile);
    EXPECT_EQ(rescueFilePath(c.netFile), std::filesystem::path(c.expected));
  }
}

TEST(RescueFile, NeverNamesAFileThatExists) {
  TempDir dir;
  EXPECT_EQ(rescueFilePath(dir / "netz.txt"), dir / "netz.gerettet.txt");
  writeFile(dir / "netz.gerettet.txt", "frueher");
  EXPECT_EQ(rescueFilePath(dir / "netz.txt"), dir / "netz.gerettet-2.txt");
  writeFile(dir / "netz.gerettet-2.txt", "frueher");
  EXPECT_EQ(rescueFilePath(dir / "netz.txt"), dir / "netz.gerettet-3.txt");
  // The plain name and number 2 are taken already, so this fills 3 to 999. With every number used
  // up the function gives no path instead of overwriting a file.
  for (int number = 3; number <= 999; ++number)
    writeFile(dir / ("netz.gerettet-" + std::to_string(number) + ".txt"), "frueher");
  EXPECT_EQ(rescueFilePath(dir / "netz.txt"), std::nullopt);
}

// Which file's edits are rescued, and what the note on standard error says
// for each way a rescue ends.
TEST(RescueFile, TheDecisionNamesTheFileAndSaysHowItWent) {
  EXPECT_EQ(rescuedNetFile("", "netz.txt"), "netz.txt");
  EXPECT_EQ(rescuedNetFile("neu/anders.txt", "netz.txt"), "neu/anders.txt");
  EXPECT_EQ(rescuedNetFile("", ""), "");

  struct Case {
    std::optional<std::filesystem::path> file;
    FileStatus error;
    std::string note;
  };
  // The expected note is put together from the error's own text(), so the test does not depend on
  // the system's wording for a full disk.
  const FileError full = FileError::fromErrno(ENOSPC, "fort/netz.gerettet.txt");
  const Case cases[] = {
      {std::filesystem::path("fort/netz.gerettet.txt"), std::nullopt,
       "zellnetz: ungespeicherte \u00c4nderungen gesichert in fort/netz.gerettet.txt\n"},
      {std::filesystem::path("fort/netz.gerettet.txt"), full,
       "zellnetz: ungespeicherte \u00c4nderungen nicht gesichert: " + full.text() +
           ": fort/netz.gerettet.txt\n"},
      {std::nullopt, std::nullopt,
       "zellnetz: ungespeicherte \u00c4nderungen nicht gesichert: kein freier Name f\u00fcr eine "
       "Sicherung neben fort/netz.txt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(rescueNote("fort/netz.txt", c.file, c.error), c.note);
  }
}

}  // namespace
}  // namespace zellnetz::testing
