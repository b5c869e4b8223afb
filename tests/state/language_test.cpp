/*
 * Pins how langtext and langrow turn a code, "|#" and a number, into a line of the language that
 * vars.language selects. The number is a zero-based index into the list chosen by LangKind. A text
 * that doesn't begin with "|#" comes back unchanged, while a malformed number and an index past
 * the list each throw their own exception type.
 */
#include "engine/state/language.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/state/arithmetic.hpp"

namespace quillo {
namespace {

TStringList numbered(const std::string& prefix, int count) {
  TStringList lines;
  for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

TextVars languages() {
  TextVars vars;
  // Thirteen lines make 12 the last valid index, so "|#00013" is the first code past the end.
  vars.origlang.speech = numbered("speech", 13);
  vars.origlang.row = numbered("row", 2);
  vars.origlang.setstring = numbered("set", 1);
  vars.langs[2].speech = numbered("zwei", 4);
  return vars;
}

TEST(Language, CodesReadLinesOfTheCurrentLanguage) {
  const TextVars vars = languages();
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"|#00000", "speech0"},
      {"|#00012", "speech12"},
      {"|#00012xyz", "speech12"},
      {"|#12", "speech12"},
      {"Hello", "Hello"},
      {"#|00001", "#|00001"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(langtext(vars, c.text, LangKind::speech), c.result) << c.text;
  EXPECT_EQ(langrow(vars, "|#00001"), "row1");
  EXPECT_EQ(langtext(vars, "|#00000", LangKind::setstring), "set0");
}

TEST(Language, ChosenLanguageHasItsOwnLists) {
  TextVars vars = languages();
  vars.language = 2;
  EXPECT_EQ(langtext(vars, "|#00003", LangKind::speech), "zwei3");
  EXPECT_THROW(langtext(vars, "|#00004", LangKind::speech), std::out_of_range);
}

TEST(Language, BadCodesStopTheStatement) {
  TextVars vars = languages();
  for (const char* text : {"|#", "|#1x", "|#-0001", "|# 0001", "|#$0001"})
    EXPECT_THROW(langtext(vars, text, LangKind::speech), ConversionError) << text;
  for (const char* text : {"|#00013", "|#99999"})
    EXPECT_THROW(langtext(vars, text, LangKind::speech), std::out_of_range) << text;
  EXPECT_THROW(langtext(vars, "|#00000", LangKind::showinfo), std::out_of_range);
  vars.language = 11;
  // Language 11 fails only when a code has to be looked up; plain text returns before that.
  EXPECT_THROW(langtext(vars, "|#00000", LangKind::speech), std::out_of_range);
  EXPECT_EQ(langtext(vars, "plain", LangKind::speech), "plain");
}

}  // namespace
}  // namespace quillo
