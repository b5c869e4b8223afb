/*
 * Adds rectangles to a DrawnRegion one at a time and checks what it keeps: a short list that
 * covers everything added, with rectangles that lie close together joined into one. Edges are
 * given as left, top, right and bottom, the last two lying just outside, so x ranges 0 to 10 and
 * 12 to 20 are two pixels apart.
 */
#include "platform/canvas/drawn_region.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillo {
namespace {

// Rectangles added in order, and the rectangles kept.
TEST(DrawnRegion, KeepsRectanglesAtLeastTwoPixelsApart) {
  struct Case {
    const char* what;
    std::vector<ScreenRect> added;
    std::vector<ScreenRect> kept;
  };
  // In the last case the fifth rectangle turns {100, 100, 104, 104} into {90, 90, 104, 104}, which
  // adds 14 * 14 - 4 * 4 = 180 pixels; joining either neighbour along an edge would add 14 * 94 -
  // 16 = 1300.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"an empty one counts for nothing", {{5, 5, 5, 9}}, {}},
      {"two far apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      {"two pixels apart stay two", {{0, 0, 10, 10}, {12, 0, 20, 10}}, {{0, 0, 10, 10}, {12, 0, 20, 10}}},
      {"one pixel apart become one", {{0, 0, 10, 10}, {11, 3, 20, 8}}, {{0, 0, 20, 10}}},
      {"overlapping become one", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      {"a joint one takes in what it then reaches",
       {{0, 0, 4, 4}, {20, 0, 24, 4}, {10, 0, 14, 4}, {3, 0, 21, 2}},
       {{0, 0, 24, 4}}},
      {"beyond four, the new one joins the one it grows least",
       {{0, 0, 4, 4}, {100, 0, 104, 4}, {0, 100, 4, 104}, {100, 100, 104, 104}, {90, 90, 94, 94}},
       {{0, 0, 4, 4}, {100, 0, 104, 4}, {0, 100, 4, 104}, {90, 90, 104, 104}}},
  };
  for (const Case& c : cases) {
    DrawnRegion region;
    for (const ScreenRect& r : c.added) region.add(r);
    const std::vector<ScreenRect> kept(region.rects().begin(), region.rects().end());
    EXPECT_EQ(kept, c.kept) << c.what;
    EXPECT_EQ(region.empty(), c.kept.empty()) << c.what;
  }
}

TEST(DrawnRegion, BoundsSpanEveryRectangleAndClearingEmptiesIt) {
  DrawnRegion region;
  EXPECT_TRUE(region.bounds().empty());
  region.add({2, 3, 4, 5});
  region.add({30, 1, 31, 40});
  EXPECT_EQ(region.bounds(), (ScreenRect{2, 1, 31, 40}));
  region.clear();
  EXPECT_TRUE(region.empty());
  EXPECT_TRUE(region.bounds().empty());
}

}  // namespace
}  // namespace quillo
