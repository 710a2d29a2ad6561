// Every output that replaces an earlier file: a failed write reports its
// German text and leaves the earlier file exactly as it was, with no
// temporary file beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "outputs/picture_export.h"
#include "outputs/state_dump.h"
#include "support/injected_failures.h"
#include "support/test_support.h"
#include "views/canvas.h"

namespace zellnetz {
namespace {

using testing::readFile;
using testing::TempDir;

// Runs the state dump and the three picture writers through the same failures, each time over a
// file that already exists. outputs() wraps the four writers in one call signature, so a test can
// loop over them without knowing which is which. One test injects failing system calls, one takes
// write permission from the directory, and the last checks the default file names. After a failure
// the error text, the old content and the directory listing are compared.
struct Output {
  const char* fileName;
  std::function<FileStatus(const std::string& path)> write;
};

// The lambdas hold the canvas and the net by reference, so both must outlive the returned list.
// That is why the callers keep them in local variables.
std::vector<Output> outputs(const Canvas& canvas, const Net& net) {
  return {
      {"zustand.txt",
       [&net](const std::string& path) {
         return writeStateDump(net, 4, Options{}, Edition::full(), path);
       }},
      {"bild.bmp", [&canvas](const std::string& path) { return writePictureBmp(canvas, path); }},
      {"bild.pcl", [&canvas](const std::string& path) { return writePicturePcl(canvas, path); }},
      {"bild.png", [&canvas](const std::string& path) { return writePicturePng(canvas, path); }},
  };
}

Net oneCellNet() {
  Cell cell;
  cell.name = "A";
  return Net({cell}, {{}});
}

TEST(ReplacedOutputs, InjectedFailuresKeepTheEarlierFile) {
  struct Failure {
    const char* name;
    sys::SysCalls calls;
    const char* text;
  };
  // One failure for each stage of a replacement: opening, writing and the final rename. The
  // expected text depends on the failure alone and is the same for all four writers.
  const Failure failures[] = {
      {"denied directory", testing::callsWith(testing::deniedOpen), "Dateizugriff verweigert"},
      {"full disk", testing::callsWith(testing::fullDiskWrite), "Zu wenig Speicherplatz"},
      {"failed rename", testing::callsWith(testing::failingRename), "E/A-Fehler 5"},
  };
  Canvas canvas(800, 600, testing::testFont());
  Net net = oneCellNet();
  for (const auto& output : outputs(canvas, net)) {
    for (const auto& failure : failures) {
      // A new directory for each pair, so a file left behind by one failure cannot affect the
      // listing of the next.
      TempDir dir;
      auto path = (dir / output.fileName).string();
      const std::string earlier = "the earlier file\r\n";
      testing::writeFile(path, earlier);
      FileStatus status;
      {
        // The failing calls apply only inside this block. The file is read back and the directory
        // listed with the real ones.
        sys::ScopedSysCalls injected(failure.calls);
        status = output.write(path);
      }
      ASSERT_TRUE(status.has_value()) << output.fileName << ", " << failure.name;
      EXPECT_EQ(status->text(), failure.text) << output.fileName << ", " << failure.name;
      // The error names the path the caller gave, not a temporary file.
      EXPECT_EQ(status->fileName, path);
      EXPECT_EQ(readFile(path), earlier) << output.fileName << ", " << failure.name;
      // The set must match exactly, so a leftover temporary file would show as a second entry.
      EXPECT_EQ(testing::directoryEntries(dir.path()), std::set<std::string>{output.fileName})
          << output.fileName << ", " << failure.name;
    }
  }
}

TEST(ReplacedOutputs, ReadOnlyDirectoryKeepsTheEarlierFile) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only directories; the end-to-end FailingOutput "
                    "cases check them as an unprivileged user";
  }
  Canvas canvas(100, 100, testing::testFont());
  Net net = oneCellNet();
  for (const auto& output : outputs(canvas, net)) {
    TempDir dir;
    auto path = (dir / output.fileName).string();
    testing::writeFile(path, "earlier");
    // Without the write permission no entry can be created or renamed in the directory, while read
    // and execute still let the test list it and read the file.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    FileStatus status = output.write(path);
    // Restored before the first ASSERT, which may leave the test early and would otherwise leave a
    // directory whose contents cannot be deleted.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    ASSERT_TRUE(status.has_value()) << output.fileName;
    EXPECT_EQ(status->text(), "Dateizugriff verweigert");
    EXPECT_EQ(readFile(path), "earlier");
    EXPECT_EQ(testing::directoryEntries(dir.path()), std::set<std::string>{output.fileName});
  }
}

TEST(ReplacedOutputs, DefaultNamesInTheCurrentDirectory) {
  TempDir dir;
  // Declared after the TempDir and so destroyed before it: the working directory is left before
  // the temporary one goes.
  testing::ScopedCurrentDir inDir(dir.path());
  Canvas canvas(100, 100, testing::testFont());
  ASSERT_EQ(writeStateDump(oneCellNet(), 0, Options{}, Edition::full()), std::nullopt);
  ASSERT_EQ(writePictureBmp(canvas), std::nullopt);
  ASSERT_EQ(writePicturePcl(canvas), std::nullopt);
  ASSERT_EQ(writePicturePng(canvas), std::nullopt);
  EXPECT_EQ(testing::directoryEntries(dir.path()),
            (std::set<std::string>{"zustand.txt", "bild.bmp", "bild.pcl", "bild.png"}));
}

}  // namespace
}  // namespace zellnetz
