// The log file: opening, closing, blocks and failures.
#include "views/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/injected_failures.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::TempDir;

// Drives a LogFile through open, write and close in a fresh temporary directory and compares the
// bytes that end up on disk. Records go in through sink(), which is null while the log is closed.
// The failure tests swap in failing system calls for a block and then check the state the log is
// left in.
TEST(LogFile, OpenAndCloseAtOnceLeavesAnEmptyFile) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  testing::writeFile(path, "an earlier log\r\n");
  LogFile log;
  ASSERT_EQ(log.open(path), std::nullopt);
  EXPECT_TRUE(log.isOpen());
  // Created anew at once, not when closed.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  ASSERT_EQ(log.close(), std::nullopt);
  EXPECT_FALSE(log.isOpen());
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(LogFile, RecordsReachTheFileByClose) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  LogFile log;
  ASSERT_EQ(log.open(path), std::nullopt);
  ASSERT_NE(log.sink(), nullptr);
  ASSERT_EQ(log.sink()->write("Zeittakt 0\r\n"), std::nullopt);
  // The last row keeps no line end; closing adds nothing.
  ASSERT_EQ(log.sink()->write("A    1.00"), std::nullopt);
  ASSERT_EQ(log.close(), std::nullopt);
  // The bytes must arrive unchanged, with their own CR LF and nothing added after the last row.
  EXPECT_EQ(readFile(path), "Zeittakt 0\r\nA    1.00");
}

TEST(LogFile, ReopeningStartsANewFile) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  LogFile log;
  ASSERT_EQ(log.open(path), std::nullopt);
  ASSERT_EQ(log.sink()->write("first run\r\n"), std::nullopt);
  ASSERT_EQ(log.close(), std::nullopt);
  ASSERT_EQ(log.open(path), std::nullopt);
  ASSERT_EQ(log.sink()->write("second run\r\n"), std::nullopt);
  ASSERT_EQ(log.close(), std::nullopt);
  EXPECT_EQ(readFile(path), "second run\r\n");
}

TEST(LogFile, OpenWhileOpenKeepsTheRecordsSoFar) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  LogFile log;
  ASSERT_EQ(log.open(path), std::nullopt);
  ASSERT_EQ(log.sink()->write("kept\r\n"), std::nullopt);
  // Opening the same path again must succeed without emptying the file or dropping records not yet
  // written.
  ASSERT_EQ(log.open(path), std::nullopt);
  ASSERT_EQ(log.sink()->write("more\r\n"), std::nullopt);
  ASSERT_EQ(log.close(), std::nullopt);
  EXPECT_EQ(readFile(path), "kept\r\nmore\r\n");
}

TEST(LogFile, LongRunIsWrittenWhole) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  LogFile log;
  ASSERT_EQ(log.open(path), std::nullopt);
  std::string expected;
  // The rows add up to 308,890 bytes, enough to show a block lost, repeated or out of order.
  for (int step = 0; step < 20000; ++step) {
    std::string row = "Zeittakt " + std::to_string(step) + "\r\n";
    ASSERT_EQ(log.sink()->write(row), std::nullopt);
    expected += row;
  }
  ASSERT_EQ(log.close(), std::nullopt);
  EXPECT_EQ(readFile(path), expected);
}

TEST(LogFile, CloseWithoutOpenDoesNothing) {
  TempDir dir;
  // A file created under a relative name would show up in this directory. Declared after `dir`, it
  // restores the old current directory before the temporary one is removed.
  testing::ScopedCurrentDir inDir(dir.path());
  LogFile log;
  EXPECT_EQ(log.close(), std::nullopt);
  EXPECT_EQ(log.sink(), nullptr);
  EXPECT_TRUE(testing::directoryEntries(dir.path()).empty());
}

TEST(LogFile, FailedOpenLeavesTheLogClosed) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  LogFile log;
  {
    sys::ScopedSysCalls denied(testing::callsWith(testing::deniedOpen));
    auto error = log.open(path);
    ASSERT_TRUE(error.has_value());
    // deniedOpen sets EACCES, which has to come out as this message.
    EXPECT_EQ(error->text(), "Dateizugriff verweigert");
    EXPECT_EQ(error->fileName, path);
  }
  EXPECT_FALSE(log.isOpen());
  EXPECT_EQ(log.sink(), nullptr);
}

TEST(LogFile, FailedCloseKeepsTheFileOpenForARetry) {
  TempDir dir;
  auto path = (dir / "logfile.txt").string();
  LogFile log;
  ASSERT_EQ(log.open(path), std::nullopt);
  // This write succeeds, so the full disk is first met when close writes out what is still held.
  ASSERT_EQ(log.sink()->write("row 1\r\nrow 2"), std::nullopt);
  {
    sys::ScopedSysCalls fullDisk(testing::callsWith(testing::fullDiskWrite));
    auto error = log.close();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->text(), "Zu wenig Speicherplatz");
    EXPECT_EQ(error->fileName, path);
    EXPECT_TRUE(log.isOpen());
    EXPECT_NE(log.sink(), nullptr);
  }
  ASSERT_EQ(log.close(), std::nullopt);
  EXPECT_FALSE(log.isOpen());
  // The second close must write the held records once, neither losing nor doubling them after the
  // failed attempt.
  EXPECT_EQ(readFile(path), "row 1\r\nrow 2");
}

}  // namespace
}  // namespace zellnetz
