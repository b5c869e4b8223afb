/*
 * Checks a table with indices from -1 to 3: outside them get gives null and operator[] throws, and
 * reset puts the elements back to zero.
 */
#include "common/table.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(Table, KeepsItsBoundsAndRefusesOthers) {
  Table<int> slots(-1, 3);
  EXPECT_EQ(slots.lo(), -1);
  EXPECT_EQ(slots.hi(), 3);
  slots[-1] = 7;
  slots[3] = 9;
  EXPECT_EQ(*slots.get(-1), 7);
  for (int bad : {-2, 4, 1 << 30}) {
    EXPECT_FALSE(slots.valid(bad));
    EXPECT_EQ(slots.get(bad), nullptr);
    EXPECT_THROW(slots[bad], std::out_of_range);
  }
  slots.reset();
  EXPECT_EQ(slots[3], 0);
}

}  // namespace
}  // namespace quillo
