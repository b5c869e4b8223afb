/*
 * Tests the helpers that take script lines apart: cutting out the bracketed argument, picking its
 * fields by number from 1, small conversions and removing comments. Arguments and fields come back
 * trimmed, and a missing one is empty, not an error.
 */
#include "engine/state/script_text.hpp"

#include <gtest/gtest.h>

#include <array>

#include "common/codepage.hpp"

namespace quillo {
namespace {

TEST(ScriptText, ArgumentsAndFields) {
  EXPECT_EQ(getargument("speech ( self ; hello )"), "self ; hello");
  EXPECT_EQ(getargument("break"), "");
  // Without a closing bracket the argument runs to the end of the line.
  EXPECT_EQ(getargument("a (b"), "b");
  EXPECT_EQ(getargument("a (   )"), "");
  const struct {
    const char* text;
    int n;
    const char* field;
  } cases[] = {{"a;;c", 1, "a"}, {"a;;c", 2, ""}, {"a;;c", 3, "c"}, {"a;;c", 4, ""},
               {" x ; y ", 2, "y"}, {"", 1, ""},  {"a;b", 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(getfield(c.text, c.n), c.field) << c.text << " " << c.n;
  // Taken in one pass, the fields are the same.
  for (const auto& c : cases) {
    std::array<std::string_view, 5> fields;
    getfieldviews(c.text, fields);
    // Entries past the last field must be empty as well, since getfield gives "" there.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(fields[n - 1], getfield(c.text, n)) << c.text << " " << n;
  }
}

TEST(ScriptText, SmallConversions) {
  EXPECT_EQ(commatodot("1,5;2,5"), "1.5;2.5");
  // The bytes 0x11 and 0x33 trade places and the top byte 0xAA is cleared.
  EXPECT_EQ(swaprgb(0xAA112233u), 0x00332211u);
  EXPECT_EQ(decodesemicolon("a\xAF" "b", semicolon_stand_in(codepage(1252))), "a;b");
}

TEST(ScriptText, StripCommentsAcrossLines) {
  std::vector<std::string> one = {"walkto (self; 5; 5) (* go *)"};
  stripcomments(one);
  EXPECT_EQ(one[0], "walkto (self; 5; 5) ");

  std::vector<std::string> lines = {"a (* open", "middle one", "middle two", "close *) b", ""};
  stripcomments(lines);
  // The number of lines is kept, so line indexes stay valid. A line wholly inside a comment
  // becomes six blanks, and so does the empty line after it.
  EXPECT_EQ(lines, (std::vector<std::string>{"a ", "      ", "      ", " b", "      "}));

  // The "*" of the opener also closes: "(*)" is an empty comment.
  std::vector<std::string> tricky = {"x (*) y", "z *) w"};
  stripcomments(tricky);
  EXPECT_EQ(tricky, (std::vector<std::string>{"x  y", "z *) w"}));
}

}  // namespace
}  // namespace quillo#include "common/codepage.hpp"

