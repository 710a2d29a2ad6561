// A net built only with the editor's edits and saved by it is an ordinary
// net description: it checks clean, runs in the batch driver and exports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/batch_process.h"
#include "edit/edit_command.h"
#include "edit/net_edits.h"
#include "edit/net_writer.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

namespace fs = std::filesystem;

// Three cells in a ring, built as a user builds them: click, click, click,
// connect, connect, connect, a lower threshold for one of them.
Net builtInTheEditor(const Edition& edition) {
  Net net;
  for (const GridPlace place : {GridPlace{2, 2}, GridPlace{2, 8}, GridPlace{5, 5}})
    net = applied(net, *addCell(net, place, edition));
  // List order: Z3, Z2, Z1.
  net = applied(net, connectCells(net, 2, 1));
  net = applied(net, connectCells(net, 1, 0));
  net = applied(net, connectCells(net, 0, 2));
  net = applied(net, setCellField(net, {2}, 's', 0.5, edition));
  return net;
}

TEST(EditedNet, ChecksCleanRunsAndExports) {
  const Edition& edition = testing::buildEdition();
  testing::TempDir dir;
  Options options;
  ASSERT_EQ(writeNetDescription(builtInTheEditor(edition), options, (dir / "netz.txt").string()),
            std::nullopt);
  testing::writeFile(dir / "eingabe.txt", "Z1 0\r\n*** 6\r\n.\r\n");

  const testing::BatchOutcome check =
      testing::runBatchProcess(dir.path(), {"Ring", "netz.txt", "eingabe.txt", "--check"});
  EXPECT_EQ(check.status, 0) << check.standardError;
  EXPECT_EQ(check.standardError, "");

  const testing::BatchOutcome run = testing::runBatchProcess(
      dir.path(), {"Ring", "netz.txt", "eingabe.txt", "v", "--run", "--dump"});
  EXPECT_EQ(run.status, 0) << run.standardError;
  const std::string dump = testing::readFile(dir / "zustand.txt");
  EXPECT_NE(dump.find("Zustand im Zeittakt 7"), std::string::npos) << dump.substr(0, 80);

  const fs::path exporter = testing::binaryDir() / "zellnetz-export";
  if (!fs::exists(exporter)) GTEST_SKIP() << "built without zellnetz-export";
  const std::string command = "cd " + testing::shellQuoted(dir.path().string()) + " && " +
                              testing::shellQuoted(exporter.string()) +
                              " netz.txt eingabe.txt sonata >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::exists(dir / "sonata"));
}

}  // namespace
}  // namespace zellnetz
