/*
 * Checks helpers that work on the tables inside one Mainvars: the console log, the brace caches,
 * the script lists and the name lookups. The brace functions refill their cache on each call, and
 * an opening position of 0 marks an unused entry. Script lists are reached through a kind number
 * and up to three indexes, with a null pointer for a place that doesn't exist.
 */
#include "engine/state/console.hpp"
#include "engine/state/script_lists.hpp"
#include "engine/state/slot_lookups.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace quillo {
namespace {

TEST(Console, KeepsTheNewestHundredLinesAndCountsTheGames) {
  auto m = std::make_unique<Mainvars>();
  konsoleadd(*m, "first");
  // The literal is split because "\xA6e" would take the e as another hex digit. Lines starting
  // with that byte are left out of maxpos, so "first" and the 50 even turns make 51.
  for (int i = 0; i < 99; ++i) konsoleadd(*m, i % 2 ? "\xA6" "engine" : "game");
  EXPECT_EQ(m->konsole.liste.front(), "first");
  EXPECT_EQ(m->konsole.maxpos, 51);
  konsoleadd(*m, "");  // the 101st line drops the oldest; an empty line is the game's
  EXPECT_EQ(m->konsole.liste.size(), 100u);
  EXPECT_EQ(m->konsole.liste.front(), "game");
  // Dropping "first" takes one off the count and the empty line adds one, so it stays at 51.
  EXPECT_EQ(m->konsole.maxpos, 51);
}

TEST(ScriptLists, BracePositionsOfOneLine) {
  auto m = std::make_unique<Mainvars>();
  bracepositions(*m, 1, "{a{b{c}d}e}x{y");
  // Column 1 is never recorded; an unmatched brace closes after the line.
  EXPECT_EQ(m->loop1bracecache[1].open, 3);
  EXPECT_EQ(m->loop1bracecache[1].close, 9);
  EXPECT_EQ(m->loop1bracecache[2].open, 5);
  EXPECT_EQ(m->loop1bracecache[2].close, 7);
  EXPECT_EQ(m->loop1bracecache[3].open, 13);
  EXPECT_EQ(m->loop1bracecache[3].close, 15);
  EXPECT_EQ(m->loop1bracecache[4].open, 0);

  std::string many = "x" + std::string(300, '{');
  bracepositions(*m, 2, many);
  // The braces fill columns 2 to 301, so the 200th opens in column 201 and, never closed, ends at
  // 302, one past the line.
  EXPECT_EQ(m->loop2bracecache[200].open, 201);
  EXPECT_EQ(m->loop2bracecache[200].close, 302);
  bracepositions(*m, 2, "");
  EXPECT_EQ(m->loop2bracecache[1].open, 0);
}

TEST(ScriptLists, CutsceneBlocksAcrossLines) {
  auto m = std::make_unique<Mainvars>();
  m->cutscenes[3].skript = {"on (a) {", "  say(x) { }", "}", "on (b) {", "open"};
  cutsceneblocks(*m, 3);
  const auto& t = m->mainbracecache;
  EXPECT_EQ((std::array{t[1].startline, t[1].startcolumn, t[1].endline, t[1].endcolumn}),
            (std::array{0, 8, 2, 1}));
  EXPECT_EQ((std::array{t[2].startline, t[2].startcolumn, t[2].endline, t[2].endcolumn}),
            (std::array{1, 10, 1, 12}));
  EXPECT_EQ((std::array{t[3].startline, t[3].startcolumn, t[3].endline, t[3].endcolumn}),
            (std::array{3, 8, 4, 5}));
  // Number 5001 must leave the table empty, not still holding the blocks of cutscene 3.
  cutsceneblocks(*m, 5001);
  EXPECT_EQ(t[1].startcolumn, 0);
}

TEST(ScriptLists, StripCommentsOfEachKind) {
  auto m = std::make_unique<Mainvars>();
  m->rooms[2].skript = {"a (* x *)"};
  m->rooms[2].objekt.edit(4)->skript = {"b (* y *)"};
  m->rooms[2].walkmap.edit(7, 9)->hasscript = 1;
  *m->rooms[2].walkmap.editscript(7, 9) = {"c (* z *)"};
  m->roomchars[300].charskript = {"d (* w *)"};
  // Kind 1 is a room's script, 5 an object's, 6 a walk map cell's and 4 a room character's.
  stripcomments(*m, 1, 2);
  stripcomments(*m, 5, 2, 4);
  stripcomments(*m, 6, 2, 7, 9);
  stripcomments(*m, 4, 300);
  EXPECT_EQ(m->rooms[2].skript[0], "a ");
  EXPECT_EQ(m->rooms[2].objekt[4].skript[0], "b ");
  EXPECT_EQ((*m->rooms[2].walkmap.script(7, 9))[0], "c ");
  EXPECT_EQ(m->roomchars[300].charskript[0], "d ");
  // Indexes outside the tables are refused.
  for (auto [kind, index, sub, row] : {std::array{1, 0, 0, 0}, {5, 2, 201, 0}, {5, 2, 5, 0},
                                       {6, 2, 193, 1}, {4, 301, 0, 0}, {7, 1, 0, 0}})
    EXPECT_EQ(scriptlist(*m, kind, index, sub, row), nullptr) << kind << " " << index;
}

TEST(SlotLookups, ImageFilesAndTextLines) {
  auto m = std::make_unique<Mainvars>();
  m->imagemedia.name[2] = "Door";
  m->imagemedia.endung[2] = "png";
  EXPECT_EQ(findimagefile(*m, "door"), "Door.png");
  EXPECT_EQ(findimagefile(*m, "DOOR"), "Door.png");
  EXPECT_EQ(findimagefile(*m, ""), "-1");
  EXPECT_EQ(findimagefile(*m, "window"), "-1");

  EXPECT_EQ(findtextline(*m, "score"), 1);
  EXPECT_EQ(findtextline(*m, "lives"), 2);
  EXPECT_EQ(findtextline(*m, "score"), 1);
  for (int i = 3; i <= 1000; ++i) m->textlines[i].name = "t" + std::to_string(i);
  // The first calls claimed slots 1 and 2, so the table is now full; a new name falls back to slot
  // 1 and adds one console line.
  EXPECT_EQ(findtextline(*m, "extra"), 1);
  EXPECT_EQ(m->konsole.liste.size(), 1u);
}

}  // namespace
}  // namespace quillo
