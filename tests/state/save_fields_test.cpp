#include "engine/state/save_fields.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// Surplus fields of a line rejoin into its free-text fields, shared out
// evenly with the later ones taking the remainder; missing fields stay
// missing; blanks around fields go.
TEST(SaveFields, FitfieldsRejoinsSurplusIntoFreeText) {
  struct Case {
    std::string line;
    std::vector<bool> freetext;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a; b ;c", {false, false, false}, {"a", "b", "c"}},
      {"a;b;c;d", {false, true, false}, {"a", "b;c", "d"}},
      {"x;a;b;a;b;9", {false, true, true, false}, {"x", "a;b", "a;b", "9"}},
      {"x;a;b;c;9", {false, true, true, false}, {"x", "a", "b;c", "9"}},
      {"a;b;c;d", {false, false}, {"a", "b"}},
      {"a", {false, true, false}, {"a"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitfields(splitfields(c.line), c.freetext), c.fields) << c.line;
}

// Values are written locale-free and read back wide; reals never come out
// as INF or NAN.
TEST(SaveFields, ValuesWriteAndReadAsTheFileHoldsThem) {
  EXPECT_EQ(formatvalue(true, Form::boolean), "-1");
  EXPECT_EQ(formatvalue(false, Form::yesno), "no");
  EXPECT_EQ(formatvalue(int32_t{-1}, Form::unsigned32), "4294967295");
  EXPECT_EQ(formatvalue(uint32_t{0xFFFFFFFF}, Form::integer), "-1");
  EXPECT_EQ(formatvalue(1.25e-5, Form::real), "1.25E-5");
  EXPECT_EQ(formatvalue(2.5F, Form::rounded), "2");
  EXPECT_EQ(formatvalue(1.0 / 0.0, Form::real), "0");

  uint32_t alpha = 0;
  parsevalue(alpha, "4278190080", Form::unsigned32, {});
  EXPECT_EQ(alpha, 4278190080u);
  uint32_t colour = 0;
  for (const char* written : {"-1", "4294967295"}) {
    parsevalue(colour, written, Form::integer, {});
    EXPECT_EQ(colour, 0xFFFFFFFFu) << written;
  }
  double real = 0;
  parsevalue(real, "2,5", Form::real, {});
  EXPECT_EQ(real, 2.5);
  bool flag = false;
  parsevalue(flag, "-1", Form::boolean, {});
  EXPECT_TRUE(flag);

  uint8_t byte = 0;
  EXPECT_THROW(parsevalue(byte, "256", Form::integer, {}), BrokenSave);
  int32_t level = 0;
  EXPECT_THROW(parsevalue(level, "10", Form::integer, {0, 9}), BrokenSave);
  EXPECT_THROW(parsevalue(level, "", Form::integer, {}), BrokenSave);
  float single = 0;
  EXPECT_THROW(parsevalue(single, "1e300", Form::real, {}), BrokenSave);
}

}  // namespace
}  // namespace quillo
