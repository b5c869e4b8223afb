/*
 * Checks the text helpers, the code page tables and the file helpers on raw bytes. Strings hold
 * single-byte text in a code page, so splitting and changing case must leave bytes above 127
 * alone, and only the conversion functions give them a meaning as letters. The file tests work in
 * a temporary folder.
 */
#include "common/codepage.hpp"
#include "common/files.hpp"
#include "common/text.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

// A final line break ends its line and opens no empty one after it, so "a\r\n\r\n" is two lines.
// Joining writes CR LF after the last line too.
TEST(Lines, CrLfOrLfReadBytesKept) {
  EXPECT_EQ(split_lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(split_lines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(split_lines("\xAF;\xA6x\n"), (std::vector<std::string>{"\xAF;\xA6x"}));
  EXPECT_EQ(join_lines({"a", "b"}), "a\r\nb\r\n");
}

TEST(Lowercase, AsciiOnly) {
  EXPECT_EQ(lowercase("Room \xC4"), "room \xC4");
  EXPECT_TRUE(equals_nocase("GAME.dat", "game.DAT"));
  EXPECT_EQ(uppercase('k'), 'K');
  EXPECT_EQ(uppercase('\xE4'), '\xE4');
}

TEST(Codepage, ChosenFromTheLocaleOrTheOverride) {
  const struct {
    const char* locale;
    int cp;
  } cases[] = {{"de_DE.UTF-8", 1252}, {"pl_PL.UTF-8", 1250}, {"ru_RU", 1251},
               {"el_GR.UTF-8", 1253}, {"C", 1252},           {"tr", 1254}};
  for (const auto& c : cases) EXPECT_EQ(codepage_for_locale(c.locale), c.cp) << c.locale;

  // The override wins while it is set, and once it is gone LC_ALL decides, giving 1251 for
  // Russian.
  setenv("QUILLO_CODEPAGE", "1257", 1);
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(system_codepage(), 1257);
  unsetenv("QUILLO_CODEPAGE");
  EXPECT_EQ(system_codepage(), 1251);
  unsetenv("LC_ALL");
}

TEST(Codepage, ConvertsAtTheEdges) {
  const Codepage& cp = codepage(1252);
  EXPECT_EQ(to_utf8("\x80 \xE4", cp), "\u20AC \u00E4");
  // U+4E2D has no byte in code page 1252 and becomes a question mark.
  EXPECT_EQ(from_utf8("\u20AC \u00E4 \u4E2D", cp), "\x80 \xE4 ?");
  EXPECT_EQ(semicolon_stand_in(cp), 0xAF);
  EXPECT_EQ(to_utf8("\xC0", codepage(1251)), "\u0410");
}

TEST(Codepage, LettersThatTakeCombiningMarksAreMapped) {
  EXPECT_EQ(to_utf8("\xE0", codepage(1255)), "\u05D0");
  EXPECT_EQ(to_utf8("\xC3", codepage(1258)), "\u0102");
  EXPECT_EQ(from_utf8("\u05D0", codepage(1255)), "\xE0");
}

// Letter case is ignored in folder and file names alike, and the path comes back as spelled on
// disk. Parent steps are refused even where they would end inside the folder, as in
// data/../data/game.dat.
TEST(Files, CaseInsensitiveLookupStaysInsideItsFolder) {
  TempFolder dir;
  dir.write("Data/GAME.DAT", "x");
  auto found = find_nocase(dir.path(), "data/game.dat");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, dir.path() / "Data" / "GAME.DAT");
  for (const char* bad : {"../x", "data/../data/game.dat", "/etc/passwd", "data\\game.dat",
                          "c:game.dat", "*.dat", ""})
    EXPECT_FALSE(find_nocase(dir.path(), bad)) << bad;
  EXPECT_FALSE(find_nocase(dir.path(), "data/none.dat"));
}

TEST(Files, AtomicWriteKeepsTheOldFileWhenItFails) {
  TempFolder dir;
  auto file = dir.path() / "keep.txt";
  write_file_atomic(file, "old");
  // A folder in the way of the temporary file makes the write fail.
  std::filesystem::create_directory(dir.path() / "keep.txt.tmp");
  EXPECT_THROW(write_file_atomic(file, "new"), std::runtime_error);
  EXPECT_EQ(read_file(file), "old");
}

}  // namespace
}  // namespace quillo
