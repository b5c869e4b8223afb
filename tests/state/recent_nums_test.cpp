/*
 * Covers a list of 20 name and position pairs: pushrecentnum puts the newest in slot 1 and moves
 * older ones towards slot 20, and recentnumslot looks a name up, giving -1 if it is absent.
 */
#include "engine/state/recent_nums.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace quillo {
namespace {

TEST(RecentNums, TwentyFirstPushDropsTheOldest) {
  auto vars = std::make_unique<ScriptVars>();
  for (int i = 1; i <= 21; ++i) pushrecentnum(*vars, "v" + std::to_string(i), 100 + i);
  EXPECT_EQ(recentnumslot(*vars, "v1"), -1);
  // The result is the stored position, 100 + 2, and not slot 20 where "v2" now sits.
  EXPECT_EQ(recentnumslot(*vars, "v2"), 102);
  EXPECT_EQ(recentnumslot(*vars, "v21"), 121);
  EXPECT_EQ(vars->recentnums[1].name, "v21");
  EXPECT_EQ(vars->recentnums[20].name, "v2");
}

// Duplicates are kept; the reader takes the oldest of them.
TEST(RecentNums, DuplicatesAreKept) {
  auto vars = std::make_unique<ScriptVars>();
  pushrecentnum(*vars, "score", 7);
  pushrecentnum(*vars, "score", 9);
  EXPECT_EQ(vars->recentnums[1].pos, 9);
  EXPECT_EQ(vars->recentnums[2].pos, 7);
  EXPECT_EQ(recentnumslot(*vars, "score"), 7);
  EXPECT_EQ(recentnumslot(*vars, "lives"), -1);
}

}  // namespace
}  // namespace quillo
