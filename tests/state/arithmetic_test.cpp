/*
 * Checks the evaluation of a script's arithmetic argument, which yields a rounded result as text
 * and the number behind it in lastnumber. An argument that cannot be read throws ConversionError,
 * and lastnumber then keeps its old value.
 */
#include "engine/state/arithmetic.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(Arithmetic, EvaluatesExpandedArguments) {
  // ":" rounds its quotient at once, halves going to the even number: 7:2 gives 4 and 5:2 gives 2.
  // "/" keeps the fraction in lastnumber, to three places. A leading +, - or * works on
  // currentvalue, ~ is a minus sign, and a leading < or > stays in the text.
  const struct {
    const char* text;
    double currentvalue;
    const char* result;
    double lastnumber;
  } cases[] = {
      {"10-2*3", 0, "4", 4},
      {"7:2", 0, "4", 4},
      {"5:2", 0, "2", 2},
      {"7/2", 0, "4", 3.5},
      {"+5", 12, "17", 17},
      {"-5", 12, "7", 7},
      {"~5", 12, "-5", -5},
      {"*2", 2.5, "5", 5},
      {"5*-3", 0, "-15", -15},
      {"<7", 0, "<7", 7},
      {">~3", 0, ">-3", -3},
      {"~3+1", 0, "-2", -2},
      {"1+-3", 0, "-2", -2},
      {"5+", 0, "5", 5},
      {" 1 + 2 * 3 - 4 / 8 ", 0, "6", 6.5},
      {"2/3", 0, "1", 0.667},
      {"+1", 3e-7, "1", 1},
      {"8-2-1", 0, "5", 5},
      {"2*3:4", 0, "2", 2},
  };
  for (const auto& c : cases) {
    double lastnumber = -99;
    EXPECT_EQ(evaluate_arithmetic(c.text, c.currentvalue, lastnumber), c.result) << c.text;
    EXPECT_DOUBLE_EQ(lastnumber, c.lastnumber) << c.text;
  }
}

TEST(Arithmetic, EmptyArgumentIsZeroAndKeepsLastNumber) {
  for (const char* text : {"", "  "}) {
    double lastnumber = 3.5;
    EXPECT_EQ(evaluate_arithmetic(text, 7, lastnumber), "0") << '"' << text << '"';
    EXPECT_EQ(lastnumber, 3.5) << '"' << text << '"';
  }
}

TEST(Arithmetic, UnreadableArgumentsAreConversionErrors) {
  for (const char* text : {"7/0", "7:0", "abc", "1,5", "inf", "nan", "5+*3", "1e300*1e300",
                           "99999999999999999999"}) {
    double lastnumber = 1.25;
    EXPECT_THROW(evaluate_arithmetic(text, 0, lastnumber), ConversionError) << text;
    EXPECT_EQ(lastnumber, 1.25) << text;
  }
}

TEST(Arithmetic, PresentValueInFixedNotation) {
  EXPECT_EQ(currentvalue_text(3e-7), "0.0000003");
  EXPECT_EQ(currentvalue_text(-12), "-12");
}

}  // namespace
}  // namespace quillo
