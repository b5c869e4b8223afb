/*
 * Exercises the reading of game.003 to game.006 into a Mainvars, and the turning of an archive
 * password into digits and back. Scripts and sound lists attach to elements found by name, so
 * tests that need rooms, items or characters first call readelements, which reads game.001 and
 * game.002 built from a GameSource. The reader under test then gets generated or handwritten
 * lines, and the test checks the filled lists, the console lines or the thrown GameDataError. In
 * game.003 a section naming something unknown costs that section and a console line, while a
 * malformed walk-map cell ends the load.
 */
#include <gtest/gtest.h>

#include "engine/state/console.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/game_fixture.hpp"

namespace quillo {
namespace {

// A game with one element of each kind that takes a script.
GameSource scriptedgame() {
  GameSource game;
  RoomSource hall;
  hall.room.name = "Hall";
  // The line of two spaces must survive the reading, unlike an empty line, which is dropped.
  hall.room.skript = {"on(enter) (* greet *) { say(hi) }", "  "};
  hall.room.exlist = {"door.wav"};
  hall.room.maxobj = 1;
  Rroomobj& lamp = hall.room.objekt.write(1);
  lamp.instance = "Lamp";
  // The comment opens in one line and closes in the next, so stripping has to carry its state
  // across lines: "on(click) " and " light(on)" remain as two lines.
  lamp.skript = {"on(click) (* multi", "line *) light(on)"};
  lamp.exlist = {"click.wav"};
  game.rooms = {hall};
  game.cutscenes = {{"Intro", {"wait(1)"}, {"intro.ogg"}}, {"Outro", {}, {}}};
  RItem key;
  key.name = "Key";
  key.skript = {"on(use) open"};
  key.exlist = {"jingle.wav"};
  game.items = {key};
  Rroomchar hero;
  hero.instance = "Hero";
  hero.startdirection = 1;
  hero.charskript = {"on(talk) say(hello)"};
  hero.exlist = {"hello.wav"};
  game.roomchars = {hero};
  // Cell (5, 12) fits the header form with two digits per coordinate; column 150 needs the "#"
  // form with three.
  game.cellscripts = {{"Hall", 5, 12, false, {"on(enter) run()"}},
                      {"Hall", 150, 90, true, {"(*only a comment*)"}}};
  return game;
}

// game.001 and game.002 of `game` read into `vars`.
void readelements(Mainvars& vars, const GameSource& game) {
  setscreen(vars, 640, 480);
  // A failed ASSERT returns from this helper alone, not from the calling test, and it compiles
  // here because the helper returns void.
  ASSERT_TRUE(readgame001(vars, join_lines(game001lines(game))));
  readgame002(vars, join_lines(game002lines(game)), codepage(1252));
}

TEST(Game003, ScriptsAttachToEveryHeaderKind) {
  const GameSource game = scriptedgame();
  Mainvars vars;
  readelements(vars, game);
  auto lines = game003lines(game);
  // An empty line inside a section is dropped.
  lines.insert(lines.begin() + static_cast<long>(linestarting(lines, "//Item")) + 1, "");
  // The result counts the named scripts, here the two cutscenes. Scripts of rooms, objects, items,
  // characters and cells do not add to it, and Outro counts although its script is empty.
  EXPECT_EQ(readgame003(vars, join_lines(lines)), 2);

  // Element tables are filled from index 1, so the first room is rooms[1]; the same holds for
  // cutscenes, items and room characters below.
  const Rroom& hall = vars.rooms[1];
  EXPECT_EQ(hall.skript, (TStringList{"on(enter)  { say(hi) }", "  "}));
  EXPECT_EQ(hall.objekt[1].skript, (TStringList{"on(click) ", " light(on)"}));
  // Cutscene names are stored in lower case: "Intro" in the source arrives as "intro".
  EXPECT_EQ(vars.cutscenes[1].name, "intro");
  EXPECT_EQ(vars.cutscenes[1].skript, TStringList{"wait(1)"});
  EXPECT_EQ(vars.cutscenes[2].name, "outro");
  EXPECT_TRUE(vars.cutscenes[2].skript.empty());
  EXPECT_EQ(vars.items[1].skript, TStringList{"on(use) open"});
  EXPECT_EQ(vars.roomchars[1].charskript, TStringList{"on(talk) say(hello)"});
  EXPECT_EQ(*hall.walkmap.script(5, 12), TStringList{"on(enter) run()"});
  // A script line that is nothing but a comment still leaves one line, of six spaces, so the
  // cell's script is not empty.
  EXPECT_EQ(*hall.walkmap.script(150, 90), TStringList{"      "});
  EXPECT_TRUE(vars.konsole.liste.size() == 1);  // only the opening line
}

TEST(Game003, BothWalkMapHeaderFormsNameTheSameCell) {
  // "0512" splits into 05 and 12, "#005012" into 005 and 012; the room name follows the digits
  // without a separator.
  for (const char* header : {"//Walkmap 0512hall", "//Walkmap #005012hall"}) {
    const GameSource game = scriptedgame();
    Mainvars vars;
    readelements(vars, game);
    readgame003(vars, join_lines({"", "", header, "go()"}));
    EXPECT_EQ(*vars.rooms[1].walkmap.script(5, 12), TStringList{"go()"}) << header;
  }
}

// A skipped section must take its own lines with it and leave the reader in step for the next
// header. For an object the room is looked up first, so "lamp;cellar" reports the room. Both 200
// as first coordinate and 0 as second lie outside the grid.
TEST(Game003, SectionsNamingNothingAreSkippedWithAConsoleLine) {
  const struct {
    const char* header;
    const char* console;
  } cases[] = {
      {"//Room cellar", "no room \"cellar\"; its section is skipped."},
      {"//Item spoon", "no item \"spoon\"; its section is skipped."},
      {"//Character ghost", "no room character \"ghost\"; its section is skipped."},
      {"//Object lamp;cellar", "no room \"cellar\"; its section is skipped."},
      {"//Object chair;hall", "no object \"chair\" in room \"hall\"; its section is skipped."},
      {"//Walkmap #200001hall",
       "walk-map cell (200, 1) lies outside the grid; its section is skipped."},
      {"//Walkmap 0100hall", "walk-map cell (1, 0) lies outside the grid; its section is skipped."},
      {"//Sprite odd", "unknown section \"//Sprite odd\" skipped."},
  };
  for (const auto& c : cases) {
    const GameSource game = scriptedgame();
    Mainvars vars;
    readelements(vars, game);
    auto lines = game003lines(game);
    lines.insert(lines.begin() + 2, {c.header, "stray()"});
    readgame003(vars, join_lines(lines));
    EXPECT_TRUE(consolehas(vars, "game.003, line 3: " + std::string(c.console))) << c.header;
    // If "stray()" leaked out of its section, or the skip ran past the next header, the hall or
    // the key would lose its expected script.
    EXPECT_EQ(vars.rooms[1].skript.front(), "on(enter)  { say(hi) }") << c.header;
    EXPECT_EQ(vars.items[1].skript, TStringList{"on(use) open"}) << c.header;
  }
}

// No elements are read beforehand, because a cutscene section creates its own entry. Of 5001
// sections the first 5000 are kept in file order, so index 5000 holds s5000 and the last one is
// dropped with a console line.
TEST(Game003, NamedScriptsBeyondTheTableAreSkipped) {
  Mainvars vars;
  std::vector<std::string> lines{"", ""};
  for (int k = 1; k <= 5001; ++k)
    lines.insert(lines.end(), {"//Cutscene s" + std::to_string(k), "x()"});
  EXPECT_EQ(readgame003(vars, join_lines(lines)), 5000);
  EXPECT_EQ(vars.cutscenes[5000].name, "s5000");
  EXPECT_TRUE(consolehas(vars, "more than 5000 named scripts; the rest is ignored."));
}

// A cell outside the grid merely skips its section, but a letter among the coordinate digits
// throws and ends the load.
TEST(Game003, WalkMapCellThatIsNoNumberIsALoadError) {
  Mainvars vars;
  readelements(vars, scriptedgame());
  EXPECT_THROW(readgame003(vars, join_lines({"", "", "//Walkmap x512hall", "go()"})),
               GameDataError);
}

TEST(Game006, SoundListsAttachWithoutCommentStripping) {
  GameSource game = scriptedgame();
  // The same marks that readgame003 strips from scripts are plain text in a sound list.
  game.rooms[0].room.exlist = {"(*kept*)door.wav"};
  Mainvars vars;
  readelements(vars, game);
  // Must run before readgame006: it creates the cutscene entries to which game.006 attaches sound
  // lists by name.
  readgame003(vars, join_lines(game003lines(game)));
  auto lines = game006lines(game);
  lines.push_back("//Walkmap 0512hall");  // no cell lists in game.006
  lines.push_back("x.wav");
  readgame006(vars, join_lines(lines));
  EXPECT_EQ(vars.rooms[1].exlist, TStringList{"(*kept*)door.wav"});
  EXPECT_EQ(vars.rooms[1].objekt[1].exlist, TStringList{"click.wav"});
  EXPECT_EQ(vars.cutscenes[1].exlist, TStringList{"intro.ogg"});
  EXPECT_EQ(vars.items[1].exlist, TStringList{"jingle.wav"});
  EXPECT_EQ(vars.roomchars[1].exlist, TStringList{"hello.wav"});
  EXPECT_TRUE(consolehas(vars, "unknown section \"//Walkmap 0512hall\" skipped."));
}

RLang language(const std::string& name, const std::string& tag) {
  RLang lang;
  lang.name = name;
  // "*NEU*" marks the start of a list. Reading removes it from speech and showinfo but leaves it
  // in voicespeech; the empty line in the middle is content and must be kept.
  lang.speech = {"*NEU*" + tag + " hello", "", tag + " bye"};
  lang.voicespeech = {"*NEU*" + tag + " voice"};
  lang.showinfo = {"*NEU*info"};
  lang.kommandos = {tag + " look"};
  return lang;
}

TEST(Game004, LanguagesWithTheirNamesAndMarks) {
  // The first language fills origlang and the following ones langs from index 1, so "Deutsch"
  // lands in langs[1].
  const std::vector<RLang> languages{language("", "en"), language("Deutsch", "de"),
                                     language("Francais", "fr")};
  Mainvars vars;
  readgame004(vars, join_lines(game004lines(languages)));
  EXPECT_EQ(vars.origlang.speech, (TStringList{"en hello", "", "en bye"}));
  EXPECT_EQ(vars.origlang.voicespeech, TStringList{"*NEU*en voice"});
  EXPECT_EQ(vars.origlang.showinfo, TStringList{"info"});
  EXPECT_EQ(vars.origlang.kommandos, TStringList{"en look"});
  EXPECT_EQ(vars.langs[1].name, "Deutsch");
  EXPECT_EQ(vars.langs[1].speech.front(), "de hello");
  EXPECT_EQ(vars.langs[2].name, "Francais");
  EXPECT_EQ(vars.langs[2].kommandos, TStringList{"fr look"});
  EXPECT_EQ(vars.langs[3].name, "");
}

TEST(Game004, ShortNamesMissingMemberAndTooManyLanguages) {
  Mainvars vars;
  std::vector<std::string> lines{"", "a"};
  lines.insert(lines.end(), 8, "*/*");
  lines.insert(lines.end(), {"x", "*/", "*/*;Deutsch"});  // the first field is too short for a name
  // These close eight lists of the second language; its kommandos list may end with the member,
  // without a closing line.
  lines.insert(lines.end(), 8, "*/*");
  readgame004(vars, join_lines(lines));
  EXPECT_EQ(vars.origlang.speech, TStringList{"a"});
  EXPECT_EQ(vars.origlang.kommandos, (TStringList{"x", "*/"}));
  EXPECT_EQ(vars.langs[1].name, "");
  EXPECT_TRUE(vars.langs[1].kommandos.empty());

  Mainvars missing;
  missing.origlang.speech = {"*NEU*text"};
  // Without the member the texts already in origlang stay, but their start marks are still
  // removed.
  readgame004(missing, std::nullopt);
  EXPECT_EQ(missing.origlang.speech, TStringList{"text"});

  Mainvars crowded;
  // Twelve languages are one for origlang, ten for langs[1] to langs[10], and one too many, which
  // triggers the console line.
  readgame004(crowded, join_lines(game004lines(std::vector<RLang>(12, language("l", "t")))));
  EXPECT_EQ(crowded.langs[10].name, "l");
  EXPECT_TRUE(consolehas(crowded, "more than 10 languages; the rest is ignored."));
}

TEST(Game004, EndingInsideAListIsALoadError) {
  Mainvars vars;
  try {
    readgame004(vars, join_lines({"", "a", "*/*", "b"}));
    FAIL();
  } catch (const GameDataError& error) {
    EXPECT_EQ(std::string(error.what()),
              "game.004, line 5: expected a text line or the line \"*/*\", but the member ends");
  }
}

TEST(ArchivePassword, DivisorSetting) {
  // A setting needs exactly four numbers and none may be 0; anything else gives no divisors rather
  // than a partly filled set.
  const struct {
    const char* text;
    std::optional<PasswordDivisors> divisors;
  } cases[] = {{"3,2,1,3", PasswordDivisors{3, 2, 1, 3}},
               {"1,1,1,999", PasswordDivisors{1, 1, 1, 999}},
               {"3,2,1", std::nullopt},
               {"3,2,1,3,4", std::nullopt},
               {"0,2,1,3", std::nullopt},
               {"3,2,x,3", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parsepassworddivisors(c.text), c.divisors) << c.text;
}

TEST(ArchivePassword, DigitsGiveThePasswordBack) {
  // The dash also ends the hex escape "\xFF", which would otherwise swallow the digits after it.
  // The high bytes check that characters are treated as unsigned.
  const std::string password = "Secret\xE9\xFF-01234567890";
  ASSERT_EQ(password.size(), 20u);
  for (const PasswordDivisors& divisors : {defaultpassworddivisors, PasswordDivisors{1, 2, 3, 1}}) {
    const std::string digits = passworddigits(password, divisors);
    // Twenty characters with three digits for each make sixty.
    EXPECT_EQ(digits.size(), 60u);
    EXPECT_EQ(passwordfromdigits(digits, divisors), password);
  }
  EXPECT_THROW(passworddigits("short", defaultpassworddivisors), std::invalid_argument);
  // With divisor 4 the character 255 becomes 1020, which no longer fits a group of three digits.
  EXPECT_THROW(passworddigits(std::string(20, '\xFF'), PasswordDivisors{4, 4, 4, 4}),
               std::invalid_argument);
}

TEST(Game005, BadDigitsAreALoadError) {
  const std::string good = passworddigits(std::string(20, 'a'), defaultpassworddivisors);
  const struct {
    std::string line;
    // Cut to fit one fault per case: 59 digits are one short, and offset 57 is where group 20
    // starts, after 19 groups of three. A group of "000" would give character 0, below the allowed
    // 1..255.
    const char* expected;
  } cases[] = {{good.substr(0, 59), "sixty digits"},
               {"x" + good.substr(1), "three digits in group 1"},
               {"000" + good.substr(3), "group 1 to give a character 1..255"},
               {good.substr(0, 57) + "999", "group 20 to give a character 1..255"}};
  for (const auto& c : cases) {
    try {
      readgame005(c.line, defaultpassworddivisors);
      ADD_FAILURE() << c.line;
    } catch (const GameDataError& error) {
      EXPECT_EQ(std::string(error.what()), "game.005, line 1: expected " + std::string(c.expected) +
                                               ", found \"" + c.line + "\"");
    }
  }
  // Whatever follows the first sixty digits is ignored.
  EXPECT_EQ(readgame005(good + "123", defaultpassworddivisors), std::string(20, 'a'));
  EXPECT_THROW(readgame005("", defaultpassworddivisors), GameDataError);
}

}  // namespace
}  // namespace quillo
