// The scroll bars' ranges from the net's extent and the view they move to.
#include "views/view_scroll.h"

#include <gtest/gtest.h>

namespace zellnetz {
namespace {

// A net drawn from (-6, 4) to (1594, 1456), its centres 16 in from that.
constexpr NetBoxes kLargeNet{{-6, 4, 1594, 1456}, {10, 20, 1578, 1440}};
// A net that lies in a 400 x 300 window unzoomed: its top row's rings reach
// under the command bar (rows 0 … 18), as a net in row 0 does unzoomed.
constexpr NetBoxes kSmallNet{{-6, 4, 300, 200}, {10, 20, 284, 184}};

const CanvasRect kViewport = netViewport(400, 300);  // 0, 19, 400 x 281

TEST(ViewScroll, BarsAreNeededWhereSomeCellLiesOutsideTheView) {
  struct Case {
    const char* what;
    NetBoxes net;
    ViewTransform view;
    bool horizontal, vertical;
  };
  const Case cases[] = {
      {"small net unzoomed", kSmallNet, {}, false, false},
      {"small net at 2:1", kSmallNet, {2.0, 0, 0}, true, true},
      {"small net moved right", kSmallNet, {1.0, -150, 0}, true, false},
      {"large net unzoomed", kLargeNet, {}, true, true},
      {"large net fitted", kLargeNet, fittedTo(kLargeNet.drawn, kViewport), false, false},
      {"no cell placed", {}, {2.0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    const ViewScroll scroll = viewScroll(c.net, c.view, kViewport);
    EXPECT_EQ(scroll.horizontal.needed, c.horizontal) << c.what;
    EXPECT_EQ(scroll.vertical.needed, c.vertical) << c.what;
  }
}

TEST(ViewScroll, RangesSpanTheNetAtTheCurrentScaleAndHoldThePosition) {
  // Unzoomed: the bars run from the net's first pixel to its last one less
  // a page; the position is the view's top left corner.
  const ViewScroll plain = viewScroll(kLargeNet, {}, kViewport);
  EXPECT_EQ(plain.horizontal, (ScrollAxis{-6, 1594 - 400, 400, 0, true}));
  EXPECT_EQ(plain.vertical, (ScrollAxis{4, 1456 - 281, 281, 19, true}));

  // At 2:1 everything doubles; the page stays the window's.
  const ViewScroll twice = viewScroll(kLargeNet, {2.0, 100, 50}, kViewport);
  EXPECT_EQ(twice.horizontal, (ScrollAxis{-12, 3188 - 400, 400, 200, true}));
  EXPECT_EQ(twice.vertical, (ScrollAxis{8, 2912 - 281, 281, 119, true}));

  // Moved far past the net, the range grows to hold the position.
  const ViewScroll past = viewScroll(kLargeNet, {1.0, 5000, -900}, kViewport);
  EXPECT_EQ(past.horizontal.maximum, 5000);
  EXPECT_EQ(past.horizontal.value, 5000);
  EXPECT_EQ(past.vertical.minimum, -881);
  EXPECT_EQ(past.vertical.value, -881);

  // Positions far outside the int range are held within it.
  const ViewScroll far = viewScroll(kLargeNet, {4.0, 1e12, -1e12}, kViewport);
  EXPECT_EQ(far.horizontal.value, 1'000'000'000);
  EXPECT_EQ(far.vertical.value, -1'000'000'000);
}

TEST(ViewScroll, ABarMovedToItsValueGivesThatViewAndLeavesTheOtherAxis) {
  for (const ViewTransform& view :
       {ViewTransform{}, ViewTransform{2.0, 100.25, 50.5}, ViewTransform{0.3, -40, 12.125}}) {
    const ViewTransform right = scrolledTo(view, kViewport, ScrollDirection::Horizontal, 640);
    EXPECT_EQ(viewScroll(kLargeNet, right, kViewport).horizontal.value, 640);
    EXPECT_EQ(right.originY, view.originY);
    EXPECT_EQ(right.scale, view.scale);
    const ViewTransform down = scrolledTo(view, kViewport, ScrollDirection::Vertical, 333);
    EXPECT_EQ(viewScroll(kLargeNet, down, kViewport).vertical.value, 333);
    EXPECT_EQ(down.originX, view.originX);
  }
  // The scroll position of the unzoomed picture is its origin: moving the
  // bars to where they stand gives the identity back.
  const ViewTransform moved{1.0, 30, 40};
  const ViewScroll scroll = viewScroll(kLargeNet, {}, kViewport);
  const ViewTransform back =
      scrolledTo(scrolledTo(moved, kViewport, ScrollDirection::Horizontal, scroll.horizontal.value),
                 kViewport, ScrollDirection::Vertical, scroll.vertical.value);
  EXPECT_TRUE(back.isIdentity());
}

}  // namespace
}  // namespace zellnetz
