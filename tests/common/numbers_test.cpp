/*
 * Checks turning reals to text and back and the rounding rules, case by case from small tables.
 * Text keeps 15 significant digits, exact halves go to the even neighbour, and input that cannot
 * be taken yields an empty result, except in roundint, which has an answer for it.
 */
#include "common/numbers.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// The 15 digits hide binary noise, so 0.1 + 0.2 gives 0.3, and 999999999999999.9 needs a sixteenth
// digit and so rounds up to 1E15.
TEST(FormatReal, GeneralFormatOfTheSavedGames) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {2, "2"},
      {0.0001, "0.0001"},
      {1.25E-5, "1.25E-5"},
      {1E15, "1E15"},
      {123456789012345, "123456789012345"},
      {-1234.5678, "-1234.5678"},
      {0.1 + 0.2, "0.3"},
      {2.5E20, "2.5E20"},
      {999999999999999.9, "1E15"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_real(c.value), c.text) << c.value;
}

// Widened to double, 100.3f is 100.3000030517578125, and its first 15 digits are what is written,
// not the 100.3 of the source.
TEST(FormatReal, FloatFieldFromItsExactValue) {
  EXPECT_EQ(format_real(100.3f), "100.300003051758");
  EXPECT_EQ(format_real(0.5f), "0.5");
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.6, 3}, {-2.6, -3}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
}

TEST(RoundToInt, RefusesWhatDoesNotFit) {
  EXPECT_EQ(round_to_int(2.5), 2);
  EXPECT_FALSE(round_to_int(1e300));
  EXPECT_FALSE(round_to_int(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(round_to_int(std::numeric_limits<double>::quiet_NaN()));
}

// Unlike round_to_int, which refuses them, values past the range stop at its ends and NaN becomes
// 0.
TEST(RoundInt, HalfToEvenWithinTheIntRange) {
  const struct {
    double in;
    int32_t out;
  } cases[] = {{2.5, 2},
               {-3.5, -4},
               {1e12, 2147483647},
               {-1e12, -2147483648},
               {std::numeric_limits<double>::infinity(), 2147483647},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(roundint(c.in), c.out) << c.in;
}

// 50 * 255 / 100 is 127.5 and goes to 128, while 49 / 20 is 2.45, no tie, and goes to 2.
TEST(RoundDiv, ExactHalvesGoToTheEvenNeighbour) {
  const struct {
    int64_t num, den, out;
  } cases[] = {{30, 20, 2},  {50, 20, 2},    {10, 20, 0},  {70, 20, 4},  {-30, 20, -2},
               {-50, 20, -2}, {50 * 255, 100, 128}, {49, 20, 2}, {-49, 20, -2}, {7, 1, 7}};
  for (const auto& c : cases) EXPECT_EQ(round_div(c.num, c.den), c.out) << c.num << "/" << c.den;
}

TEST(ParseNumbers, LocaleFreeWithOptionalComma) {
  EXPECT_EQ(parse_real("1.5"), 1.5);
  EXPECT_EQ(parse_real("1,5"), 1.5);
  EXPECT_FALSE(parse_real("1,5", false));
  EXPECT_EQ(parse_real("-2E3"), -2000);
  EXPECT_FALSE(parse_real(""));
  EXPECT_FALSE(parse_real("1.5x"));
  EXPECT_EQ(parse_int("+42"), 42);
  EXPECT_FALSE(parse_int("4 2"));
  // Read wide, keep the low 32 bits.
  EXPECT_EQ(parse_int32("4294967295"), -1);
  EXPECT_EQ(parse_int32("-1"), -1);
}

}  // namespace
}  // namespace quillo
