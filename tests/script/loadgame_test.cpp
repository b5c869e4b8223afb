#include <gtest/gtest.h>

#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/save_fields.hpp"
#include "engine/script/saved_games.hpp"
#include "tests/script/save_game_fixture.hpp"
#include "tests/script/save_rig.hpp"

namespace quillo {
namespace {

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
      "z;5;yes;Hello;Hello;10;20;1;255;;;;;no;7;;",
      "z;6;no;;;0;0;1;0;;;;;no;0;;six",
      "m;nosuchitem;4",
      "r;cellar;1;2;;;;;;;;",
      oldwalkmap,
      "c;hero;cellar;100,5;50;3;4;999;1;1;255;255;255;255;255;120;-1;;;255;255;0;;0;0",
      "0;0;0;0;0;0;0;0;0;0;",
      "1",
      "next", "next", "next", "next", "next", "end",
      "x", "0", "10", "3", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0",
      "f", "-1",
      "-1;0;4278190080;0", "0;0;0;0;0", "0;0;0;0;0", "0;0", "0;0;0;1", "0;1",
      "0;0;255;0;1,5;50", "0;0", "0;0;-1", "0;0;0;0;0;0", "0;0", "-1;3000000000", "0;0",
      "-1",
      "l;0", "3;not", "4;right",
  };
  // clang-format on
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
