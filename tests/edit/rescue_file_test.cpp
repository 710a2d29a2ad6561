// The name of the file that unsaved edits are rescued to when the window is told to end.
#include "edit/rescue_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace zellnetz::testing {
namespace {

TEST(RescueFile, IsTheNetFilesNameWithoutItsLastSuffixBesideIt) {
  struct Case {
    std::string netFile;
    std::string expected;
  };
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
  for (int number = 3; number <= 999; ++number)
    writeFile(dir / ("netz.gerettet-" + std::to_string(number) + ".txt"), "frueher");
  EXPECT_EQ(rescueFilePath(dir / "netz.txt"), std::nullopt);
}

}  // namespace
}  // namespace zellnetz::testing
