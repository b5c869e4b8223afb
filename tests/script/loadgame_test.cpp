#include <gtest/gtest.h>

#include <map>

#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/save_fields.hpp"
#include "engine/script/saved_games.hpp"
#include "tests/script/save_game_fixture.hpp"
#include "tests/script/save_rig.hpp"

namespace quillo {
namespace {

// The text line records of a whole file, 1..1000, all empty but those given.
std::vector<std::string> textlines(const std::map<int, std::string>& given) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 1000; ++k) {
    const auto line = given.find(k);
    lines.push_back(line != given.end() ? line->second : "z;" + std::to_string(k) + ";no;;;0;0;1;0;;;;;no;0;;");
  }
  return lines;
}

// A save file as the format lays it out, written by hand: timers that ran
// in slots 4, 17 and 60, a text line without a name, a walk map in the
// older 48 x 72 layout, alpha colours above 2^31, reals with ",", a
// character without its zoom, and an underwater line with one field.
std::vector<std::string> handwritten() {
  const std::string oldwalkmap = "1" + std::string(71, '0') + std::string(47, '2');
  // clang-format off
  std::vector<std::string> lines = {
      "hero", "none", "2;;", "1", "3", "-1", "4", "4294967295", "0", "-1",
      "settimer (four)", "10", "settimer (seventeen)", "20", "settimer (sixty)", "30", "end",
      "0", "0", "",
      "key;2", "coin", "next", "next", "next", "next", "next", "dropped;1", "end",
      "t;talk", "2", "1;1;-1;-1;-1;-1;-1;-1;-1;", "2", "2", "2", "2", "2", "2", "2",
      "t;nosuchscene", "2", "2", "2", "2", "2", "2", "2", "2", "2",
      "q;an unknown record",
      "b;lit;-1",
  };
  const std::vector<std::string> texts = textlines({{5, "z;5;yes;Hello;Hello;10;20;1;255;;;;;no;7;;"},
                                                    {6, "z;6;no;;;0;0;1;0;;;;;no;0;;six"}});
  lines.insert(lines.end(), texts.begin(), texts.end());
  const std::vector<std::string> rest = {
      "m;nosuchitem;4",
      "r;cellar;1;2;;;;;;;;",
      oldwalkmap,
      "r;hall;;;;;;;;;;", std::string(96, '2'),
      "c;hero;cellar;100,5;50;3;4;999;1;1;255;255;255;255;255;120;-1;;;255;255;0;;0;0",
      "0;0;0;0;0;0;0;0;0;0;",
      "1",
      "next", "next", "next", "next", "next", "end",
      "c;dog;cellar;10;10;1;1;999;1;1;255;255;255;255;255;255;-1;;;255;255;0;;0;0",
      "0;0;0;0;0;0;0;0;0;0;",
      "1",
      "next", "next", "next", "next", "next", "end",
      "x", "0", "10", "3", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0",
      "f", "-1",
      "-1;0;4278190080;0", "0;0;0;0;0", "0;0;0;0;0", "0;0", "0;0;0;1", "0;1",
      "0;0;255;0;1,5;50", "0;0", "0;0;-1", "0;0;0;0;0;0", "0;0", "-1;3000000000", "0;0",
      "-1",
      "1", "0", "0;0;0;0;0",
      "2", "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0",
      "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0",
      "0;0;0;0;0;0;0;0;0", "0;0;0;0;0;0;0;0;0",
      "l;0", "d;1", "3;not", "4;right",
  };
  // clang-format on
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

class LoadgameTest : public ::testing::Test {
 protected:
  LoadgameTest() {
    makegame(m, folder);
    play(m);
  }

  void writeslot(int slot, const std::vector<std::string>& lines) {
    folder.write("saves/save.00" + std::to_string(slot), join_lines(lines));
  }

  TempFolder folder;
  Mainvars m;
  SaveRig host;
};

TEST_F(LoadgameTest, ReadsAHandWrittenFileAsTheFormatSays) {
  m.timerticks[50] = 9;
  m.rooms[2].walkmap.edit(100, 1)->blocked = 0;
  writeslot(3, handwritten());
  loadgame(m, host.services, 3);
  ASSERT_EQ(m.konsole.liste.back(), konsolemark + std::string("Saveslot 3 loaded."));

  EXPECT_EQ(m.currentroom, 2);
  EXPECT_EQ(m.musicvolume, 700);  // empty field: kept
  EXPECT_EQ(m.offtextcolor, 0xFFFFFFFFu);
  for (int slot : {1, 2, 3}) EXPECT_EQ(m.timerticks[slot], 10 * slot);
  EXPECT_EQ(m.timerlines[2], "settimer (seventeen)");
  EXPECT_EQ(m.timerticks[50], 0);
  EXPECT_EQ(m.inventories[1], (TStringList{"key", "coin"}));
  EXPECT_EQ(m.inventorycounts[1].Get(1), 1);  // no count field: 1
  EXPECT_TRUE(m.inventories[3].empty());
  EXPECT_EQ(m.textmode.rows[1][1][1], -1);  // a "2" level resets the row states
  EXPECT_EQ(m.textmode.rows[1][2][2], 1);
  EXPECT_EQ(m.textmode.rows[1][3][3], -1);
  EXPECT_EQ(m.gamebools[2].checked, true);
  EXPECT_EQ(m.textlines[5].name, "5");
  EXPECT_EQ(m.textlines[5].sollpos, (TPoint{10, 20}));
  EXPECT_EQ(m.textlines[5].align, 0);
  EXPECT_EQ(m.textlines[6].name, "");
  EXPECT_EQ(m.items[1].zustand, 3);  // not in the file

  const Rwalkmap& walkmap = m.rooms[2].walkmap;
  EXPECT_EQ(walkmap.get(1, 1)->blocked, 1);
  EXPECT_EQ(walkmap.get(2, 1)->blocked, 0);
  EXPECT_EQ(walkmap.get(72, 2)->blocked, 1);
  EXPECT_EQ(walkmap.get(100, 1)->blocked, 0);  // beyond the older grid: kept
  EXPECT_EQ(m.rooms[2].position, (TPoint{1, 2}));

  const Rroomchar& hero = m.roomchars[1];
  EXPECT_EQ(hero.position, (TPoint2{100.5F, 50}));
  EXPECT_EQ(hero.charzoom_soll, 80);  // the definition's zoom
  EXPECT_EQ(hero.lightsoll[3], 120);
  EXPECT_EQ(hero.islinked, false);

  EXPECT_EQ(m.effects.fogalpha, 4278190080u);
  EXPECT_EQ(m.effects.motionblurcolor, 3000000000u);
  EXPECT_EQ(m.effects.soundspeed, 1.5);
  EXPECT_TRUE(m.effects.underwateron);
  EXPECT_FALSE(m.effects.negative);
  EXPECT_FALSE(m.effects.warpspeedon);
  EXPECT_EQ(m.effects.warpspeedalpha, 60);
  EXPECT_EQ(m.effects.underwaterscroll, 1);
  EXPECT_TRUE(m.mouse.donothing);
  EXPECT_FALSE(m.mouse.intelligent);
  EXPECT_EQ(m.mouse.rightclick, 2);
  EXPECT_EQ(m.offspeechalign, "right");
  EXPECT_TRUE(m.offspeechrelative);
  EXPECT_EQ(m.nocommandtext, "look");

  EXPECT_EQ(host.scriptlines(),
            (std::vector<std::string>{"setparticles (nix;3;141;0;0;0)", "loadroom (cellar)"}));
}

// Restoring the heat effect fills its rows in runs that never jump
// straight between layers 0 and 2.
TEST_F(LoadgameTest, HeatRowsComeBackInRuns) {
  std::vector<std::string> lines = handwritten();
  const auto heat = std::find(lines.begin(), lines.end(), "f") + 12;
  *heat = "-1;0";
  writeslot(2, lines);
  loadgame(m, host.services, 2);
  const Table<uint8_t>& rows = m.effects.heatrows;
  for (int row = rows.lo() + 1; row <= rows.hi(); ++row)
    EXPECT_LE(std::abs(rows[row] - rows[row - 1]), 1) << row;
  EXPECT_EQ(m.effects.heatnext, rows[m.screenheight]);
  EXPECT_EQ(m.effects.heatalpha, 1);
}

// Particles running with an object the game lacks come back switched off.
TEST_F(LoadgameTest, AParticleObjectOutOfRangeLeavesTheParticlesOff) {
  for (const char* objnum : {"99999", "3001", "-7"}) {
    std::vector<std::string> lines = handwritten();
    const auto x = std::find(lines.begin(), lines.end(), "x");
    *(x + 1) = "-1";  // active
    *(x + 6) = objnum;
    writeslot(2, lines);
    loadgame(m, host.services, 2);
    EXPECT_FALSE(m.particleset.active) << objnum;
    EXPECT_EQ(m.particleset.objnum, -1) << objnum;
    EXPECT_EQ(host.scriptlines().front(), "setparticles (;3;141;0;0;0)") << objnum;
  }
}

// A file that is cut short, names a table entry outside its bounds or holds
// a value that does not fit changes nothing: no line runs, no sound stops,
// and the console says why.
TEST_F(LoadgameTest, HostileFilesChangeNothing) {
  struct Case {
    const char* name;
    const char* line;  // the first line beginning with this...
    int offset;        // ...or the line this far below it
    int field;         // field to replace; 0 = the whole line
    std::string value;
  };
  const Case cases[] = {
      {"text line 1001", "z;1;", 0, 2, "1001"},
      {"group 26", "g;2;", 0, 2, "26"},
      {"language 11", "l;", 0, 2, "11"},
      {"animation set 99", "c;hero;", 0, 10, "99"},
      {"object state 11", "o;hall;door;", 0, 4, "11"},
      {"dialogue level 10", "hero", 16, 0, "10"},
      {"inventory 6", "hero", 2, 3, "6"},
      {"lightning segments 50", "-1;1;2;3;4;", 0, 6, "50"},
      {"queued set 37", "c;hero;", 1, 1, "37"},
      {"long walk map", "r;hall;", 1, 0, std::string(100000, '1')},
      {"long number", "hero", 3, 0, std::string(100000, '9')},
      {"not a number", "x", 2, 0, "three"},
  };
  const std::vector<std::string> saved = split_lines(savetext(m, host.services.timer.speed()));
  const AudioHandle sound = host.playingsound(m);
  for (const Case& c : cases) {
    std::vector<std::string> lines = saved;
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(c.line, 0) == 0; });
    ASSERT_NE(at, lines.end()) << c.name;
    std::string& line = *(at + c.offset);
    if (c.field == 0) {
      line = c.value;
    } else {
      std::vector<std::string> fields = splitfields(line);
      fields[static_cast<size_t>(c.field - 1)] = c.value;
      line = fields[0];
      for (size_t i = 1; i < fields.size(); ++i) line += ";" + fields[i];
    }
    writeslot(1, lines);
    loadgame(m, host.services, 1);
    EXPECT_EQ(
        m.konsole.liste.back().rfind(konsolemark + std::string("Saveslot 1 not loaded: save.001, line "), 0),
        0u)
        << c.name << ": " << m.konsole.liste.back().substr(0, 80);
    EXPECT_EQ(split_lines(savetext(m, host.services.timer.speed())), saved) << c.name;
  }
  const std::string whole = join_lines(saved);
  for (size_t cut :
       {whole.find("c;hero") + 30, whole.find("\r\nf\r\n") + 20, whole.find("\r\n2\r\n") + 10}) {
    folder.write("saves/save.001", whole.substr(0, cut));
    loadgame(m, host.services, 1);
    EXPECT_EQ(split_lines(savetext(m, host.services.timer.speed())), saved) << cut;
  }
  EXPECT_TRUE(host.scriptlines().empty());
  EXPECT_TRUE(host.services.mixer.is_active(sound)) << "a load that fails stops no sound";
}

// A file must be whole to load: cut short, or with lines lost in between,
// it is refused with its line, and the running game stays exactly as it was,
// also when the menu loads it over the restart point. Whole, it loads with
// either line end.
TEST_F(LoadgameTest, ADamagedFileIsRefusedAndTheGameStaysAsItWas) {
  using Lines = std::vector<std::string>;
  const Lines saved = split_lines(savetext(m, host.services.timer.speed()));
  auto from = [&](const char* begins) {
    return static_cast<size_t>(std::find_if(saved.begin(), saved.end(),
                                            [&](const std::string& l) { return l.rfind(begins, 0) == 0; }) -
                               saved.begin());
  };
  // The lines without [first, last).
  auto without = [&](size_t first, size_t last) {
    Lines lines = saved;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(last));
    return lines;
  };
  auto with = [&](const char* after, const std::string& line) {
    Lines lines = saved;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(from(after) + 1), line);
    return lines;
  };
  const struct {
    const char* name;
    Lines lines;
    const char* says;
  } cases[] = {
      {"the first half", without(saved.size() / 2, saved.size()), "the file ends before its \"x\" record"},
      {"lines 21 to 40 gone", without(20, 40), ""},
      {"the last line gone", without(saved.size() - 1, saved.size()), "before its \"4\" record"},
      {"a text line gone", without(from("z;500;"), from("z;500;") + 1), "text line 501 where 500 belongs"},
      {"a room gone", without(from("r;cellar;"), from("r;cellar;") + 2), "no record of the room cellar"},
      {"a character gone", without(from("c;dog;"), from("x")), "no record of the character dog"},
      {"a record twice", with("l;", "l;0"), "a \"l\" record where the \"d\" record belongs"},
      {"a record after the last", with("4;", "b;late;-1"), "a \"b\" record where no record belongs"},
  };
  // The restart point of the bare game, unlike the game played.
  Mainvars bare;
  makegame(bare, folder);
  savegame(bare, host.services, restartslot);
  const AudioHandle sound = host.playingsound(m);
  for (const auto& c : cases) {
    for (bool overrestart : {false, true}) {
      writeslot(1, c.lines);
      if (overrestart) {
        loadoverrestart(m, host.services, 1);
      } else {
        loadgame(m, host.services, 1);
      }
      const std::string& said = m.konsole.liste.back();
      EXPECT_EQ(said.rfind(konsolemark + std::string("Saveslot 1 not loaded: save.001, line "), 0), 0u)
          << c.name << ": " << said.substr(0, 100);
      EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said.substr(0, 100);
      EXPECT_EQ(split_lines(savetext(m, host.services.timer.speed())), saved) << c.name;
    }
  }
  EXPECT_TRUE(host.scriptlines().empty());
  EXPECT_TRUE(host.services.mixer.is_active(sound));

  for (const char* end : {"\r\n", "\n"}) {
    std::string text;
    for (const std::string& line : saved) text += line + end;
    folder.write("saves/save.001", text);
    loadgame(m, host.services, 1);
    EXPECT_EQ(m.konsole.liste.back(), konsolemark + std::string("Saveslot 1 loaded.")) << (end[0] == '\n' ? "LF" : "CR LF");
  }
}

// A deferred load whose file turns out broken shows the room it left.
TEST_F(LoadgameTest, FailedDeferredLoadReentersTheRoom) {
  writeslot(4, {"hero", "none", "1;;"});
  m.fadestate = FadeState::voll;
  loadgame(m, host.services, 4);
  ASSERT_EQ(m.fadestate, FadeState::fadeout);
  m.fadestate = FadeState::leer;
  loadgame(m, host.services, -1);
  EXPECT_EQ(host.scriptlines(), std::vector<std::string>{"loadroom (hall)"});
  EXPECT_EQ(m.focuschar, "hero");
  EXPECT_EQ(m.textfont, 3);
}

}  // namespace
}  // namespace quillo
