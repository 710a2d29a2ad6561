// Saving a net and loading it again gives the same net, and the file has the canonical shape.

#include "edit/net_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/text_sink.h"
#include "edit/random_net.h"
#include "net/loader.h"
#include "support/test_support.h"

namespace zellnetz {
namespace {

using testing::TempDir;

struct Reloaded {
  Net net;
  bool netError = false;
};

Reloaded reload(const std::string& path, Options options, const Edition& edition) {
  options.netFile = path;
  StringSink protocol;
  LoadOutcome outcome = loadNet(options, edition, protocol);
  EXPECT_FALSE(outcome.error.has_value());
  return {std::move(outcome.net), outcome.netError};
}

Options withOffsets(std::int32_t x, std::int32_t y) {
  Options options;
  options.colOffset = x;
  options.rowOffset = y;
  return options;
}

TEST(NetWriter, RandomNetsLoadBackUnchangedInBothEditions) {
  std::mt19937 random(20261216);
  TempDir dir;
  const std::string path = (dir / "netz.txt").string();
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    for (const Options& options : {withOffsets(5, 3), withOffsets(-7, 11), withOffsets(0, 0)}) {
      for (int round = 0; round < 20; ++round) {
        const testing::RandomNetShape shape{static_cast<std::size_t>(round % 7) * 5, 6, false};
        const Net net = testing::randomNet(random, shape, options, *edition);
        ASSERT_EQ(writeNetDescription(net, options, path), std::nullopt);
        const Reloaded loaded = reload(path, options, *edition);
        EXPECT_FALSE(loaded.netError);
        ASSERT_TRUE(testing::sameNet(net, loaded.net)) << edition->name << " round " << round;
        // Saving what was loaded gives the same file.
        const std::string first = testing::readFile(path);
        ASSERT_EQ(writeNetDescription(loaded.net, options, path), std::nullopt);
        EXPECT_EQ(testing::readFile(path), first);
      }
    }
  }
}

TEST(NetWriter, ConnectionsToMissingCellsStayMissing) {
  std::mt19937 random(7);
  TempDir dir;
  const std::string path = (dir / "netz.txt").string();
  const Options options = withOffsets(2, 4);
  const Net net = testing::randomNet(random, {20, 6, true}, options, Edition::full());
  ASSERT_EQ(writeNetDescription(net, options, path), std::nullopt);
  const Reloaded loaded = reload(path, options, Edition::full());
  EXPECT_TRUE(loaded.netError);
  EXPECT_TRUE(testing::sameNet(net, loaded.net));
}

// Two cells made by hand: the file in full, in file order, with exact numbers.
TEST(NetWriter, WritesTheDumpShapeInFileOrder) {
  Cell a;
  a.name = "A";
  a.row = 8;  // file row 5 under option "y" 3
  a.col = 7;  // file column 2 under option "x" 5
  a.threshold = 12.3456;
  a.refractoryPeriod = 2;
  a.decay = 0.5;
  a.plasticity = a.plasticityBase = 0.0;
  a.plasticityRate = 1.0;
  a.plasticityStep = 0.0;
  Cell b = a;
  b.name = "B";
  b.row = kUnsetInt;
  b.col = 12;
  b.threshold = 1.0;
  Connection toB;
  toB.target = 1;
  toB.weight = toB.initialWeight = toB.rule.maxWeight = 0.125;
  toB.delay = 1;
  toB.rule.weightFactor = 1.0;
  Connection toA = toB;
  toA.target = 0;
  toA.weight = toA.initialWeight = 1e-30;
  // List order: A first, its connection to B before the one to A.
  const Net net({a, b}, {{toB, toA}, {}});
  TempDir dir;
  const std::string path = (dir / "netz.txt").string();
  ASSERT_EQ(writeNetDescription(net, withOffsets(5, 3), path), std::nullopt);
  EXPECT_EQ(testing::readFile(path),
            "**** Netzbeschreibung ****\r\n"
            "\r\n"
            "z B -1 7\r\nv 0.0000\r\na 0.5000\r\nr 2\r\ns 1.00\r\ng 1.0000\r\nh 0.0000\r\n"
            "\r\n"
            "z A 5 2\r\nv 0.0000\r\na 0.5000\r\nr 2\r\ns 12.3456\r\ng 1.0000\r\nh 0.0000\r\n"
            "c A 1e-30 1\r\nm 0.125\r\nl -1.00\r\ni 1.0000\r\nx -1\r\n"
            "c B 0.125 1\r\nm 0.125\r\nl -1.00\r\ni 1.0000\r\nx -1\r\n"
            "\r\n"
            "**** Ende ****\r\n");
}

// A Latin-1 name goes out as its bytes. A name whose bytes happen to form
// UTF-8 ("\xC3\xBC" is "Ã¼", which reading would turn into "ü"; "\xD7\x8C"
// is "×Œ", which reading would refuse as a Hebrew letter) goes out as UTF-8,
// so that the saved net loads back with the same names.
TEST(NetWriter, NamesWhoseBytesReadAsUtf8LoadBackUnchanged) {
  Cell plain;
  plain.name = "GR\xDCN";
  plain.row = plain.col = 1;
  Cell lookalike = plain;
  lookalike.name = "\xC3\xBC";
  Cell unfit = plain;
  unfit.name = "A\xD7\x8C";  // short enough for both editions
  Connection toLookalike;
  toLookalike.target = 1;
  Connection toUnfit = toLookalike;
  toUnfit.target = 2;
  const Net net({plain, lookalike, unfit}, {{toLookalike, toUnfit}, {}, {}});
  TempDir dir;
  const std::string path = (dir / "netz.txt").string();
  for (const Edition* edition : {&Edition::full(), &Edition::basic()}) {
    ASSERT_EQ(writeNetDescription(net, Options{}, path), std::nullopt);
    const std::string saved = testing::readFile(path);
    EXPECT_NE(saved.find("\r\nz GR\xDCN 1 1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nz \xC3\x83\xC2\xBC 1 1\r\n"), std::string::npos);
    const Reloaded loaded = reload(path, Options{}, *edition);
    EXPECT_FALSE(loaded.netError);
    ASSERT_EQ(loaded.net.cellCount(), 3U);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(loaded.net.cell(i).name, net.cell(i).name);
    ASSERT_EQ(loaded.net.connectionCount(), 2U);
    EXPECT_EQ(loaded.net.connection(0).target, 1);
    EXPECT_EQ(loaded.net.connection(1).target, 2);
  }
}

TEST(NetWriter, FailureLeavesTheEarlierFile) {
  TempDir dir;
  const std::string path = (dir / "sub" / "netz.txt").string();
  const auto status = writeNetDescription(Net(), Options{}, path);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->cause, FileErrorCause::NotFound);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zellnetz
