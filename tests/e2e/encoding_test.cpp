// One character set through the real headless driver: nets and inputs in
// Latin-1, Windows-1252 and UTF-8 load to the same stored names, the files
// the program writes keep them in Windows-1252, the CSV recordings and the
// messages on standard error are UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;
using testing::readFile;
using testing::writeFile;

// GRÜN fires in step 1 and sends to STRAßE, which fires in step 3; the
// connection to „X“ (Windows-1252 quotes) names a missing cell. Written in
// the encoding that `encode` turns Windows-1252 text into.
struct Files {
  std::string net;
  std::string input;
};

const Files kWindows1252{
    "z GR\xDCN 1 2\r\ns 1\r\na 0.5\r\nr 1\r\nc STRA\xDF"
    "E 2 1\r\n"
    "z STRA\xDF"
    "E 1 4\r\ns 1\r\na 0.5\r\nr 1\r\nc \x84X\x93 1 1\r\n",
    "GR\xDCN 0\r\n*** 6\r\n.\r\n"};
const Files kUtf8{
    "z GR\xC3\x9CN 1 2\r\ns 1\r\na 0.5\r\nr 1\r\nc STRA\xC3\x9F"
    "E 2 1\r\n"
    "z STRA\xC3\x9F"
    "E 1 4\r\ns 1\r\na 0.5\r\nr 1\r\nc \xE2\x80\x9EX\xE2\x80\x9C 1 1\r\n",
    "GR\xC3\x9CN 0\r\n*** 6\r\n.\r\n"};

class Encoding : public ::testing::Test {
 protected:
  testing::BatchOutcome run(const Files& files, const Args& commands) {
    writeFile(dir_ / "netz.txt", files.net);
    writeFile(dir_ / "eingabe.txt", files.input);
    Args arguments{"Demo", "netz.txt", "eingabe.txt"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    return testing::runBatchProcess(dir_.path(), arguments);
  }
  testing::TempDir dir_;
};

TEST_F(Encoding, Windows1252AndUtf8FilesGiveTheSameNetAndUtf8Outputs) {
  // Its names are six characters long, more than the basic edition keeps.
  if (testing::buildEdition().nameLength < 6) GTEST_SKIP() << "names of six characters";
  std::string dumps[2];
  int i = 0;
  for (const Files* files : {&kWindows1252, &kUtf8}) {
    const auto outcome =
        run(*files, {"--record-spikes=spikes.csv", "--record-potentials=potentials.csv", "--dump"});
    // The missing cell stops the run with the net error, named in UTF-8.
    EXPECT_EQ(outcome.status, 3) << outcome.standardError;
    EXPECT_NE(outcome.standardError.find(
                  "Zelle \"\xE2\x80\x9EX\xE2\x80\x9C\" fehlt (netz.txt, Zeile 10)"),
              std::string::npos)
        << outcome.standardError;
    EXPECT_EQ(readFile(dir_ / "potentials.csv").substr(0, 20),
              "step,STRA\xC3\x9F"
              "E,GR\xC3\x9CN\r\n");
    dumps[i++] = readFile(dir_ / "zustand.txt");
  }
  // The dump is a net description file in the stored character set.
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[1].find("z STRA\xDF"
                          "E 1 4\r\n"),
            std::string::npos)
      << dumps[1];
}

TEST_F(Encoding, SpikeRecordingOfALatin1NetIsUtf8) {
  const Files latin1{"z GR\xDCN 1 2\r\ns 1\r\na 0.5\r\nr 1\r\n", "GR\xDCN 0\r\nGR\xDCN 3\r\n.\r\n"};
  const auto outcome = run(latin1, {"--record-spikes=spikes.csv"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(readFile(dir_ / "spikes.csv"), "step,position,cell\r\n1,1,GR\xC3\x9CN\r\n");
}

// Names are cut to the edition's length in characters, not in bytes.
TEST_F(Encoding, Utf8NamesAreCutByCharacters) {
  const Files utf8{"z \xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84 1 2\r\n",
                   ".\r\n"};
  const auto outcome = run(utf8, {"--dump"});
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  const std::string kept =
      testing::buildEdition().nameLength == 6 ? "\xC4\xC4\xC4\xC4\xC4\xC4" : "\xC4\xC4\xC4\xC4";
  EXPECT_NE(readFile(dir_ / "zustand.txt").find("z " + kept + " 1 2\r\n"), std::string::npos)
      << readFile(dir_ / "zustand.txt");
}

// A UTF-8 line with a character that Windows-1252 cannot hold is a file
// error naming the file and the line, in the net and in the input file
// (there when the steps or the check reach it); read as its bytes it would
// make names that no one wrote.
TEST_F(Encoding, Utf8ThatWindows1252CannotHoldIsAnErrorNamingFileAndLine) {
  const std::string polish =
      "z \xC5\x81\xC3\xB3"
      "d 1 4\r\n";
  const auto inNet = run({"z GR\xC3\x9CN 1 2\r\n" + polish, ".\r\n"}, {"--dump"});
  EXPECT_EQ(inNet.status, 1) << inNet.standardError;
  EXPECT_EQ(inNet.standardError,
            "zellnetz-batch: Zeichen au\u00dferhalb von Latin-1 (Windows-1252) in Zeile 2: "
            "netz.txt\n");

  const Files inInput{"z A 1 2\r\ns 1\r\na 0.5\r\nr 1\r\n", "A 0\r\n\xE2\x86\x92 3\r\n.\r\n"};
  const std::string inputError =
      "zellnetz-batch: Zeichen au\u00dferhalb von Latin-1 (Windows-1252) in Zeile 2: "
      "eingabe.txt\n";
  for (const char* command : {"--run", "--check"}) {
    const auto outcome = run(inInput, {command});
    EXPECT_EQ(outcome.status, 1) << command << ": " << outcome.standardError;
    EXPECT_NE(outcome.standardError.find(inputError), std::string::npos)
        << command << ": " << outcome.standardError;
  }
}

}  // namespace
}  // namespace zellnetz
