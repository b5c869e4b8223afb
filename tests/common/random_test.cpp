#include "common/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace quillo {
namespace {

// Seeded runs, and the pictures the tests keep of them, rest on the draws of
// the standard generator and the distribution the engine used before its
// own: the same numbers, across several refills of the generator's state.
TEST(Random, DrawsAsTheStandardGeneratorAndDistribution) {
  for (std::uint32_t seed : {0u, 1u, 5489u, 20261217u, 0xFFFFFFFFu}) {
    Random random(seed);
    std::mt19937 standard(seed);
    for (int k = 0; k < 2000; ++k) ASSERT_EQ(random.next(), standard()) << "seed " << seed << ", draw " << k;
  }
  // Ranges with nearly no rejections, with many (just above a power of
  // two, and the largest), and the one-number range.
  for (int range : {1, 2, 3, 7, 255, 256, 257, 1000, 65537, 0x40000001, INT_MAX}) {
    Random random(99);
    std::mt19937 standard(99);
    for (int k = 0; k < 3000; ++k) {
      ASSERT_EQ(random.below(range), std::uniform_int_distribution<int>(0, range - 1)(standard))
          << "range " << range << ", draw " << k;
    }
  }
}

TEST(Random, ARangeBelowOneDrawsNothingAndGivesZero) {
  Random random(7);
  Random untouched(7);
  EXPECT_EQ(random.below(0), 0);
  EXPECT_EQ(random.below(-5), 0);
  EXPECT_EQ(random.next(), untouched.next());
}

}  // namespace
}  // namespace quillo
