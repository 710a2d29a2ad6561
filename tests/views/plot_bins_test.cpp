// The bin rules of the plot and of the raw raster.
#include "views/plot_bins.h"

#include <gtest/gtest.h>

#include "views/cell_fixtures.h"
#include "views/raw_raster.h"

namespace zellnetz {
namespace {

// Every item in exactly one bin, bins of consecutive items whose sizes
// differ by one at most, every pixel showing one bin, and the bins in
// pixel order.
TEST(AxisBins, EveryItemInOneBinAndEveryPixelShowingOne) {
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {1, 1}, {1, 500}, {7, 500}, {500, 500}, {501, 500}, {100000, 400}, {3, 2}, {999, 1}};
  for (const auto& [items, pixels] : cases) {
    SCOPED_TRACE(std::to_string(items) + " items on " + std::to_string(pixels) + " pixels");
    const AxisBins bins(items, pixels);
    // With more pixels than items a bin spans several pixels; with more items than pixels it holds
    // several items.
    EXPECT_EQ(bins.bins(), std::min(items, pixels));
    // Both start at the opposite extreme, so the first bin sets them.
    std::uint64_t smallest = items;
    std::uint64_t largest = 0;
    for (std::uint64_t bin = 0; bin < bins.bins(); ++bin) {
      for (std::uint64_t item = bins.firstItem(bin); item < bins.firstItem(bin + 1); ++item) {
        ASSERT_EQ(bins.binOf(item), bin) << item;
      }
      smallest = std::min(smallest, bins.itemsIn(bin));
      largest = std::max(largest, bins.itemsIn(bin));
      for (std::uint64_t pixel = bins.firstPixel(bin); pixel < bins.firstPixel(bin + 1); ++pixel) {
        ASSERT_EQ(bins.binAtPixel(pixel), bin) << pixel;
      }
    }
    // The loops visit just what the bin ranges name, so ranges that stopped short would pass them;
    // the bound one past the last bin has to land on the full counts.
    EXPECT_EQ(bins.firstItem(bins.bins()), items);
    EXPECT_EQ(bins.firstPixel(bins.bins()), pixels);
    // 501 items on 500 pixels make one bin of two items and 499 of one.
    EXPECT_LE(largest - smallest, 1U);
  }
}

TEST(RawRaster, BinSideIsOneUpTo4096ThenTheCeilingOfTheShare) {
  // Pairs on both sides of each multiple of 4096 catch a share rounded down: 8193 / 4096 is just
  // over 2 and gives 3.
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {1, 1}, {4096, 1}, {4097, 2}, {8192, 2}, {8193, 3}, {20000, 5}, {100000, 25}};
  for (const auto& [items, side] : cases) EXPECT_EQ(rawBinSide(items), side) << items;
}

TEST(RawRaster, MarksABinWhereAnyOfItsCellsFiredInAnyOfItsSteps) {
  // 5000 cells and 4100 steps both exceed 4096, so the two axes are binned by 2.
  std::vector<Cell> cells;
  cells.reserve(5000);
  for (int i = 0; i < 5000; ++i) cells.push_back(testing::restingCell("c" + std::to_string(i), 0));
  const Net net = testing::netOf(std::move(cells));
  PlotHistory history;
  history.reset(net, 12);
  for (int step = 0; step < 4100; ++step) {
    std::vector<std::uint32_t> fired;
    // The last cell in the last step falls into the far corner bin, 4099 / 2 = 2049 across and
    // 4999 / 2 = 2499 down.
    if (step == 4099) fired = {4999};
    // Cells 0 and 1 share row 0 and cell 2 is in row 1, so the four firings of the run leave three
    // marks.
    if (step == 2) fired = {0, 1, 2};
    history.recordStep(net, fired);
  }
  const RawRaster raster = rawRaster(history);
  EXPECT_EQ(raster.stepsPerPixel, 2U);
  EXPECT_EQ(raster.cellsPerPixel, 2U);
  EXPECT_EQ(raster.width, 2050);
  EXPECT_EQ(raster.height, 2500);
  // Columns count from the first step held, not from step number 0, so step number 14 is in column
  // 1.
  EXPECT_EQ(raster.firstStep, 12);
  int set = 0;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) set += raster.at(x, y);
  }
  // With the total at three, the three pixels checked below leave no room for a stray mark.
  EXPECT_EQ(set, 3);
  EXPECT_TRUE(raster.at(1, 0));
  EXPECT_TRUE(raster.at(1, 1));
  EXPECT_TRUE(raster.at(2049, 2499));
}

}  // namespace
}  // namespace zellnetz
