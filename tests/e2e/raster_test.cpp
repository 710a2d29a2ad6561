// The headless driver's --raster and --plot: the raster against the spike
// recording of the same run, pixel by pixel, and the bin rule on a large net.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "batch_process.h"
#include "support/test_support.h"
#include "views/png_writer.h"

namespace zellnetz {
namespace {

using Args = std::vector<std::string>;

// Four characters, so that the basic edition keeps the whole name.
std::string cellName(std::size_t index) {
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = "x";
  for (int place = 0; place < 3; ++place) {
    // Each digit goes in right after the x, so the lowest base-36 digit ends up last: index 37
    // gives "x1", then "x11", then "x011". Three digits keep names distinct up to 46,656 cells;
    // beyond that they repeat.
    name.insert(name.begin() + 1, kDigits[index % kDigits.size()]);
    index /= kDigits.size();
  }
  return name;
}

// A random net whose firings spread (more so at a lower threshold), and an
// input that stimulates a few random cells every step up to `steps`, then
// ends.
struct RandomRun {
  std::size_t cells;
  int steps;
  int threshold;
};

// One seeded generator serves the net first and the input second, so a change in the number of
// draws for the net also changes which cells are stimulated. The directory must exist already, and
// both files have to be written before the driver is started.
void writeRandomRun(const std::filesystem::path& dir, const RandomRun& run, unsigned seed) {
  const std::size_t cells = run.cells;
  std::mt19937 random(seed);
  std::string net;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    // The two numbers after the name count through blocks of a hundred, both from 1: cell 250 gets
    // 51 and 3.
    net += "z " + cellName(cell) + " " + std::to_string(cell % 100 + 1) + " " +
           std::to_string(cell / 100 + 1) + "\ns " + std::to_string(run.threshold) +
           "\na 0.5\nr 2\n";
    for (int k = 0; k < 3; ++k) {
      // The target may be a cell that is listed further down, the cell itself or one already
      // chosen. The two numbers range over 3 to 9 and 1 to 3.
      net += "c " + cellName(random() % cells) + " " + std::to_string(3 + random() % 7) + " " +
             std::to_string(1 + random() % 3) + "\n";
    }
  }
  std::string input;
  // The bound is inclusive, so 300 steps give 301 input lines, for steps 0 to 300.
  for (int step = 0; step <= run.steps; ++step) {
    for (int k = 0; k < 3; ++k)
      input += cellName(random() % cells) + " " + std::to_string(step) + " ";
    input += "\n";
  }
  input += ".\n";
  testing::writeFile(dir / "random.net", net);
  testing::writeFile(dir / "random.inp", input);
}

// The firings of the spike recording: (step, 0-based list position).
std::set<std::pair<std::int64_t, std::uint64_t>> recordedFirings(const std::string& csv,
                                                                 std::int64_t& lastStep) {
  // A set makes the lookup for each pixel cheap, and its size is the number of distinct firings.
  // `lastStep` is only ever raised, so the caller has to initialise it, and a recording with no
  // firings leaves it as it was.
  std::set<std::pair<std::int64_t, std::uint64_t>> firings;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    const auto comma = line.find(',');
    const std::int64_t step = std::stoll(line.substr(0, comma));
    // The conversion stops at the first character that is no digit, so the cell name after the
    // second comma needs no parsing: "3,17,x00g" yields 17, stored as 16.
    const std::uint64_t position = std::stoull(line.substr(comma + 1));
    firings.emplace(step, position - 1);
    lastStep = std::max(lastStep, step);
  }
  return firings;
}

// The PNG's text chunks, keyword to text.
std::map<std::string, std::string> textChunks(const std::string& png) {
  std::map<std::string, std::string> texts;
  // The chunks start after the 8-byte signature. Each has 12 bytes besides its data: 4 of length,
  // 4 of type and 4 of checksum, so fewer than 12 bytes left cannot hold another chunk.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    // A plain char may be signed; without the step through unsigned char, a byte such as 0xFF
    // would spread ones over the upper bits of the length.
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
    };
    // PNG stores lengths with the highest byte first: 00 00 01 02 is 258.
    const std::uint32_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (png.compare(at + 4, 4, "tEXt") == 0) {
      const std::string data = png.substr(at + 8, length);
      // A zero byte separates the keyword from its text.
      const auto zero = data.find('\0');
      texts[data.substr(0, zero)] = data.substr(zero + 1);
    }
    // The length counts the data alone. A first chunk of 13 data bytes at 8 therefore puts the
    // next one at 33.
    at += 12 + length;
  }
  return texts;
}

class Raster : public ::testing::Test {
 protected:
  // The tail follows caption, net and input, so its options act in the order given. The test must
  // have called writeRandomRun before.
  testing::BatchOutcome run(const Args& tail) {
    Args arguments{"Demo", (dir_ / "random.net").string(), (dir_ / "random.inp").string()};
    arguments.insert(arguments.end(), tail.begin(), tail.end());
    testing::BatchLimits limits;
    limits.seconds = 300;
    return testing::runBatchProcess(dir_.path(), arguments, limits);
  }

  // GoogleTest builds a new fixture object for each test, so no test finds the pictures or
  // recordings of another.
  testing::TempDir dir_;
};

TEST_F(Raster, ShowsEveryFiringOfTheSpikeRecordingAndNothingElse) {
  writeRandomRun(dir_.path(), {400, 300, 6}, 7);
  const auto outcome = run({"--record-spikes=spikes.csv", "--raster=raster.png", "--run"});
  ASSERT_EQ(outcome.status, 0) << outcome.standardError;
  std::int64_t lastStep = 0;
  const auto firings = recordedFirings(testing::readFile(dir_ / "spikes.csv"), lastStep);
  // With few firings an almost white picture would pass, and the comparison would prove little.
  ASSERT_GT(firings.size(), 900U) << "the run should be busy";
  const std::optional<PngPicture> raster = readPng((dir_ / "raster.png").string());
  ASSERT_TRUE(raster);
  EXPECT_EQ(raster->height, 400);
  // The last steps of a run may pass without a firing, so the recording gives only a lower bound
  // for the width.
  EXPECT_GE(raster->width, lastStep + 1);
  std::size_t black = 0;
  for (int y = 0; y < raster->height; ++y) {
    for (int x = 0; x < raster->width; ++x) {
      const Colour pixel = raster->at(x, y);
      // Column x stands for step x only if the picture starts at step 0, which the text chunk is
      // checked for at the end.
      const bool fired = firings.contains({x, static_cast<std::uint64_t>(y)});
      ASSERT_EQ(pixel, fired ? clBlack : clWhite) << "step " << x << ", position " << y + 1;
      black += fired;
    }
  }
  // The loop sees only firings inside the picture. One beyond its right or lower edge would go
  // unnoticed there, but makes the counts differ here.
  EXPECT_EQ(black, firings.size());
  const auto texts = textChunks(testing::readFile(dir_ / "raster.png"));
  EXPECT_EQ(texts.at("Erster Schritt"), "0");
  EXPECT_EQ(texts.at("Zellen"), "400");
  EXPECT_EQ(texts.at("Schritte"), std::to_string(raster->width));
}

// 20,000 cells over 4,200 steps: bins of 2 steps × 5 cells, a pixel black
// when any firing of the recording lies in its bin.
TEST_F(Raster, BinsLargeRunsByTheCeilingOfTheirShareOf4096) {
  writeRandomRun(dir_.path(), {20000, 4200, 10}, 9);
  const auto outcome = run({"--record-spikes=spikes.csv", "--raster=raster.png", "--run"});
  ASSERT_EQ(outcome.status, 0) << outcome.standardError;
  std::int64_t lastStep = 0;
  const auto firings = recordedFirings(testing::readFile(dir_ / "spikes.csv"), lastStep);
  const std::optional<PngPicture> raster = readPng((dir_ / "raster.png").string());
  ASSERT_TRUE(raster);
  const auto texts = textChunks(testing::readFile(dir_ / "raster.png"));
  const std::int64_t steps = std::stoll(texts.at("Schritte"));
  // Only 4097 to 8192 steps make the ceiling of steps / 4096 equal to 2, which the numbers below
  // rely on. For the cells, 20000 / 4096 is about 4.9, hence 5.
  ASSERT_GT(steps, 4096);
  ASSERT_LE(steps, 8192);
  EXPECT_EQ(texts.at("Schritte je Pixel"), "2");
  EXPECT_EQ(texts.at("Zellen je Pixel"), "5");
  // An odd number of steps leaves a last bin with one step, so the width rounds up: 4203 steps
  // need 2102 pixels.
  EXPECT_EQ(raster->width, (steps + 1) / 2);
  EXPECT_EQ(raster->height, 4000);
  std::set<std::pair<int, int>> binsFired;
  for (const auto& [step, position] : firings) {
    // Firings that share a bin collapse into one entry. Step 4201 at position 12 falls into bin
    // (2100, 2).
    binsFired.emplace(static_cast<int>(step / 2), static_cast<int>(position / 5));
  }
  for (int y = 0; y < raster->height; ++y) {
    for (int x = 0; x < raster->width; ++x) {
      ASSERT_EQ(raster->at(x, y), binsFired.contains({x, y}) ? clBlack : clWhite) << x << ", " << y;
    }
  }
}

TEST_F(Raster, PlotFollowsTheNamedCellsAndRefusesAnUnknownOne) {
  writeRandomRun(dir_.path(), {50, 40, 10}, 3);
  const auto plotted = run({"--plot=plot.png", "--trace=" + cellName(3), "--size=640x400"});
  ASSERT_EQ(plotted.status, 0) << plotted.standardError;
  const std::optional<PngPicture> plot = readPng((dir_ / "plot.png").string());
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->width, 640);
  EXPECT_EQ(plot->height, 400);
  std::size_t red = 0;
  // Each comparison adds 0 or 1, so this counts the pixels that are exactly pure red; blended
  // shades do not count.
  for (const Colour pixel : plot->pixels) red += pixel == 0xFF0000;
  EXPECT_GT(red, 50U) << "the trace of " << cellName(3) << " and its threshold";

  // The picture of the first run has to go, or the last check would find it and say nothing about
  // the refused run.
  std::filesystem::remove(dir_ / "plot.png");
  // Generated names all begin with x, so this one cannot occur in the net.
  const auto refused = run({"--plot=plot.png", "--trace=nobody"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.standardError.find("no cell named nobody"), std::string::npos)
      << refused.standardError;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "plot.png"));
}

}  // namespace
}  // namespace zellnetz
