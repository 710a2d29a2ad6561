// Output files that cannot be written: a directory the program may not
// write into, and a full disk (a file size limit makes every write beyond it
// fail as ENOSPC would). Each failure is reported with its German text, the
// earlier file stays as it was, no temporary file is left, and the program
// carries on with the next command.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const std::string kNet =
    "z A 1 2\r\ns 10\r\na 0.5\r\nr 2\r\nc B 5 1\r\n"
    "z B 1 8\r\ns 10\r\na 0.5\r\nr 2\r\nc A 5 1\r\n";
const std::string kInput = "A 0\r\n*** 3\r\nB 5\r\n.\r\n";
const std::string kEarlierDump = "alte Zustandsdatei\r\n";
const std::string kEarlierPicture = "altes Bild";

std::string dumpHeader(int step) {
  return std::string(testing::buildEdition().dumpLinePrefix) + "**** Zustand im Zeittakt " +
         std::to_string(step) + " ****\r\n";
}

std::string messages(const std::string& cause, const std::vector<std::string>& files) {
  std::string out;
  for (const std::string& file : files) {
    out.append("zellnetz-batch: ").append(cause).append(": ").append(file).append("\n");
  }
  return out;
}

// The inputs beside the run directory, which holds the earlier outputs.
struct Workspace {
  Workspace() {
    fs::create_directory(root / "in");
    fs::create_directory(root / "run");
    testing::writeFile(root / "in" / "net.txt", kNet);
    testing::writeFile(root / "in" / "input.txt", kInput);
    testing::writeFile(run() / "protok.txt", "");
    testing::writeFile(run() / "zustand.txt", kEarlierDump);
    testing::writeFile(run() / "bild.pcl", kEarlierPicture);
    testing::writeFile(run() / "bild.bmp", kEarlierPicture);
    testing::writeFile(run() / "bild.png", kEarlierPicture);
    for (const fs::path& dir : {root.path(), root / "in", run()}) testing::openToEveryone(dir);
  }

  // The run directory becomes unwritable for the program; only the protocol
  // file, which every start-up writes, stays writable.
  void makeRunDirectoryReadOnly() const {
    if (testing::runningAsRoot()) {
      (void)::chown((run() / "protok.txt").c_str(), testing::kUnprivilegedId,
                    testing::kUnprivilegedId);
    } else {
      fs::permissions(run(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    }
  }

  testing::BatchOutcome runBatch(const Args& tail, const testing::BatchLimits& limits) const {
    Args args{"Demo", "../in/net.txt", "../in/input.txt"};
    args.insert(args.end(), tail.begin(), tail.end());
    return testing::runBatchProcess(run(), args, limits);
  }

  fs::path run() const { return root / "run"; }
  std::string file(const std::string& name) const { return testing::readFile(run() / name); }

  testing::TempDir root;
};

const std::set<std::string> kEarlierFiles{"protok.txt", "zustand.txt", "bild.pcl", "bild.bmp",
                                          "bild.png"};

struct Case {
  const char* name;
  Args commands;
  std::string standardError;
  std::set<std::string> files;  // afterwards; none of them a temporary file
  std::vector<std::string> untouched;
  std::optional<int> dumpStep;  // the dump written by a later command
  std::optional<std::string> log;
};

void runCase(const Case& c, bool readOnly, const testing::BatchLimits& limits) {
  SCOPED_TRACE(c.name);
  Workspace space;
  if (readOnly) space.makeRunDirectoryReadOnly();
  const testing::BatchOutcome outcome = space.runBatch(c.commands, limits);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.standardError, c.standardError);
  EXPECT_EQ(testing::fileNamesIn(space.run()), c.files);
  for (const std::string& name : c.untouched) {
    EXPECT_EQ(space.file(name), name == "zustand.txt" ? kEarlierDump : kEarlierPicture) << name;
  }
  if (c.dumpStep) {
    const std::string dump = space.file("zustand.txt");
    EXPECT_EQ(dump.substr(0, dumpHeader(*c.dumpStep).size()), dumpHeader(*c.dumpStep));
  }
  if (c.log) {
    EXPECT_EQ(space.file("logfile.txt"), *c.log);
  }
}

TEST(FailingOutput, AReadOnlyDirectoryDeniesEveryFileAndTheProgramGoesOn) {
  const std::string denied = "Dateizugriff verweigert";
  const Case cases[] = {
      {"state dump",
       {"--dump", "--step", "--dump"},
       messages(denied, {"zustand.txt", "zustand.txt"}),
       kEarlierFiles,
       {"zustand.txt"},
       std::nullopt,
       std::nullopt},
      {"PCL picture",
       {"--picture", "--step", "--picture"},
       messages(denied, {"bild.pcl", "bild.pcl"}),
       kEarlierFiles,
       {"bild.pcl"},
       std::nullopt,
       std::nullopt},
      {"bitmap picture",
       {"c", "--picture", "--step", "--picture"},
       messages(denied, {"bild.bmp", "bild.bmp"}),
       kEarlierFiles,
       {"bild.bmp"},
       std::nullopt,
       std::nullopt},
      {"PNG picture",
       {"--png", "--step", "--png"},
       messages(denied, {"bild.png", "bild.png"}),
       kEarlierFiles,
       {"bild.png"},
       std::nullopt,
       std::nullopt},
      // The log stays closed, so "Logfile öffnen" can be clicked again.
      {"log file",
       {"--log-open", "--step", "--log-open"},
       messages(denied, {"logfile.txt", "logfile.txt"}),
       kEarlierFiles,
       {},
       std::nullopt,
       std::nullopt},
      {"one command after the other",
       {"--dump", "--picture", "--log-open", "--step=2", "c", "--picture", "--png", "--dump"},
       messages(denied,
                {"zustand.txt", "bild.bmp", "logfile.txt", "bild.bmp", "bild.png", "zustand.txt"}),
       kEarlierFiles,
       {"zustand.txt", "bild.bmp", "bild.pcl", "bild.png"},
       std::nullopt,
       std::nullopt},
  };
  testing::BatchLimits limits;
  limits.unprivileged = true;
  for (const Case& c : cases) runCase(c, true, limits);
}

TEST(FailingOutput, AFullDiskKeepsTheEarlierFileAndTheProgramGoesOn) {
  const std::string full = "Zu wenig Speicherplatz";
  struct Limited {
    std::uint64_t bytes;
    Case c;
  };
  // The dump of the pair net takes about 300 bytes, a picture far more.
  const Limited cases[] = {
      {100,
       {"state dump",
        {"--dump", "--step", "--dump"},
        messages(full, {"zustand.txt", "zustand.txt"}),
        kEarlierFiles,
        {"zustand.txt"},
        std::nullopt,
        std::nullopt}},
      {1000,
       {"PCL picture, then a dump that fits",
        {"--step", "--picture", "--step", "--dump"},
        messages(full, {"bild.pcl"}),
        kEarlierFiles,
        {"bild.pcl"},
        2,
        std::nullopt}},
      {1000,
       {"PNG picture, then a dump that fits",
        {"--step", "--png", "--step", "--dump"},
        messages(full, {"bild.png"}),
        kEarlierFiles,
        {"bild.png"},
        2,
        std::nullopt}},
      {1000,
       {"bitmap picture, then a dump that fits",
        {"c", "--step", "--picture", "--step", "--dump"},
        messages(full, {"bild.bmp"}),
        kEarlierFiles,
        {"bild.bmp"},
        2,
        std::nullopt}},
      // A close that fails keeps the log open: the step after it is still
      // logged, the second close fails again, and so does the close at the
      // end. The file holds what fitted.
      {40,
       {"log file",
        {"--log-open", "--step=3", "--log-close", "--step", "--log-close"},
        messages(full, {"logfile.txt", "logfile.txt", "logfile.txt"}),
        {"protok.txt", "zustand.txt", "bild.pcl", "bild.bmp", "bild.png", "logfile.txt"},
        {"zustand.txt", "bild.pcl", "bild.bmp", "bild.png"},
        std::nullopt,
        // The first 40 bytes of the log; the basic edition's columns are
        // one narrower, so its 40 bytes reach into the second row.
        testing::buildEdition().isBasic()
            ? std::string("\r\n          B   A\r\n     0    0  20\r\n    ")
            : std::string("\r\n           B    A\r\n     0     0   20\r\n")}},
  };
  for (const Limited& limited : cases) {
    testing::BatchLimits limits;
    limits.fileSizeLimit = limited.bytes;
    runCase(limited.c, false, limits);
  }
}

TEST(FailingOutput, ADumpReplacesASymbolicLinkInsteadOfFollowingIt) {
  Workspace space;
  const fs::path elsewhere = space.root / "in" / "fremd.txt";
  testing::writeFile(elsewhere, "fremde Datei\r\n");
  fs::remove(space.run() / "zustand.txt");
  fs::create_symlink(elsewhere, space.run() / "zustand.txt");
  const testing::BatchOutcome outcome = space.runBatch({"--step", "--dump"}, {});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(testing::readFile(elsewhere), "fremde Datei\r\n");
  EXPECT_FALSE(fs::is_symlink(space.run() / "zustand.txt"));
  EXPECT_EQ(space.file("zustand.txt").substr(0, dumpHeader(1).size()), dumpHeader(1));
  EXPECT_EQ(testing::fileNamesIn(space.run()), kEarlierFiles);
}

}  // namespace
}  // namespace zellnetz
