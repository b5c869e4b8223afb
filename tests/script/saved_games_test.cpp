#include "engine/script/saved_games.hpp"

#include <gtest/gtest.h>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "tests/script/save_game_fixture.hpp"
#include "tests/script/save_rig.hpp"

namespace quillo {
namespace {


TEST(Savefile, SlotsNameTheirFiles) {
  const struct {
    int slot;
    const char* file;
  } cases[] = {{7, "/save/saves/save.007"},
               {10, "/save/saves/save.010"},
               {42, "/save/saves/save.042"},
               {99, "/temp/restart.sav"},
               {100, "/save/saves/save.0100"}};
  for (const auto& c : cases)
    EXPECT_EQ(savefile(c.slot, "/save", "/temp").string(), c.file) << c.slot;
}

// A played state saved, loaded into the bare game, saves the same text
// again; the lines the load runs come in order.
TEST(Savegame, RoundTripRestoresEverySavedField) {
  TempFolder folder;
  Mainvars played;
  makegame(played, folder);
  play(played);
  SaveRig playedhost;
  playedhost.services.timer.setspeed(40.5);
  played.antialias = false;
  savegame(played, playedhost.services, 3);
  EXPECT_EQ(played.konsole.liste.back(), engineconsoleline("Game saved to slot 3."));

  Mainvars loaded;
  makegame(loaded, folder);
  loaded.timerlines[50] = "settimer (old)";
  loaded.timerticks[50] = 5;
  loaded.subroomshown = true;
  loaded.afterloadfunction = "greet";
  SaveRig host;
  const AudioHandle sound = host.playingsound(loaded);
  const AudioHandle loop = host.playingloop(loaded);
  loadgame(loaded, host.services, 3);

  EXPECT_EQ(
      host.scriptlines(),
      (std::vector<std::string>{"setwalksound (hero ; steps)", "setparticles (leaf;3;141;45;2;50)",
                                "return()", "loadroom (hall)", "function (greet)"}));
  EXPECT_FALSE(host.services.mixer.is_active(sound)) << "the sound effects stop";
  EXPECT_TRUE(host.services.mixer.is_active(loop)) << "loops go on";
  EXPECT_EQ(host.services.timer.speed(), 40.5);
  EXPECT_FALSE(loaded.antialias);
  EXPECT_EQ(loaded.konsole.liste.back(), engineconsoleline("Saveslot 3 loaded."));
  EXPECT_TRUE(loaded.afterloadfunction.empty());
  EXPECT_EQ(loaded.timerticks[50], 0);
  EXPECT_EQ(loaded.savedfadestyle, 2);
  EXPECT_EQ(loaded.functions[1].scriptpart, played.cutscenes[2].skript);
  EXPECT_EQ(loaded.nocommandtext, "schau");
  EXPECT_EQ(loaded.commandtable[1][2], "nimm");
  EXPECT_EQ(loaded.roomchars[1].charzoom_ist, 90);
  EXPECT_EQ(loaded.roomchars[1].lastwalkto, (TPoint{99, 99}));
  // The setwalksound line restores the walk sound's name.
  loaded.roomchars[1].walksound_name = "steps";
  EXPECT_EQ(savetext(loaded, host.services.timer.speed()), savetext(played, playedhost.services.timer.speed()));
}

// A played game saved to slot 1, and the bare game to load it into.
struct SavedGame {
  SavedGame() {
    makegame(played, folder);
    play(played);
    savegame(played, host.services, 1);
    makegame(loaded, folder);
  }
  TempFolder folder;
  Mainvars played;
  SaveRig host;
  Mainvars loaded;
};

// A loaded character stands in the cell under its position as a placement
// leaves it, so the cell's script does not run; no stream waits for it.
TEST(Loadgame, CharactersStandStillAndNothingWaits) {
  SavedGame game;
  Mainvars& loaded = game.loaded;
  SaveRig& host = game.host;
  Rroomchar& hero = loaded.roomchars[1];
  hero.walkpixel = {3, 4};
  hero.walkrest = {1, 1};
  hero.nextstep = {1, 0};
  hero.dowait = hero.dowait4 = true;
  hero.dowait5[7] = true;
  loaded.mainwait = -1;
  loaded.cutwait = -1;
  loadgame(loaded, host.services, 1);

  EXPECT_EQ(hero.lastpos, (TPoint{11, 6}));  // trunc(100.5 / 10) + 1, trunc(50.25 / 10) + 1
  EXPECT_EQ(hero.walkpixel, TPoint2{});
  EXPECT_EQ(hero.walkrest, TPoint2{});
  EXPECT_EQ(hero.nextstep, TPoint{});
  EXPECT_FALSE(hero.dowait || hero.dowait4 || hero.dowait5[7]);
  EXPECT_EQ(loaded.mainwait, 0);
  EXPECT_EQ(loaded.cutwait, 0);
}

// An object removed after the save (its name cleared, its slot and
// definition kept) is back in its slot once the save loads.
TEST(Loadgame, BringsBackAnObjectRemovedSinceTheSave) {
  SavedGame game;
  Rroomobj& lamp = game.loaded.rooms[1].objekt.write(3);
  lamp.source = "lamp";
  lamp.instance.clear();
  loadgame(game.loaded, game.host.services, 1);

  EXPECT_EQ(lamp.instance, "lamp");
  EXPECT_EQ(lamp.zustand, game.played.rooms[1].objekt[3].zustand);
  EXPECT_EQ(game.loaded.rooms[1].objekt[1].instance, "door");
}

// The lines of a bare game's save that the format fixes.
TEST(Savegame, WritesTheFormatsFixedLines) {
  TempFolder folder;
  Mainvars m;
  makegame(m, folder);
  m.rooms[1].walkmap.edit(5, 1)->blocked = 0;  // the top row has one free cell
  m.gameints[1] = {"note", true, "two\r\nlines", 0, 0};
  m.textmode.rows[1][1][1] = 1;
  m.textmode.rows[1][1][2] = 1;
  SaveRig host;
  const std::vector<std::string> lines = split_lines(savetext(m, host.services.timer.speed()));
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[10], "end");  // no timer runs
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 14, lines.begin() + 20),
            (std::vector<std::string>{"next", "next", "next", "next", "next", "end"}));
  auto after = [&](const std::string& line) {
    const auto at = std::find(lines.begin(), lines.end(), line);
    return at + 1 < lines.end() ? *(at + 1) : std::string();
  };
  EXPECT_EQ(after("t;talk"), "1;1;-1;-1;-1;-1;-1;-1;-1;");
  EXPECT_EQ(after("1;1;-1;-1;-1;-1;-1;-1;-1;"), "2");
  EXPECT_EQ(after("o;hall;door;0;-1;0;0;0;0;255;255;255;255;255;255;0;255;255"),
            "-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;");
  std::string expected = std::string(4, '1') + "0" + std::string(187, '1') + std::string(95, '2');
  EXPECT_EQ(after("r;hall;0;0;0;0;0;0;0;0;0;0"), expected);
  EXPECT_EQ(after("r;cellar;0;0;0;0;0;0;0;0;0;0"), std::string(96, '2'));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "z;1000;no;;;0;0;0;0;0;;0;0;no;0;0;"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "i;note;0;yes;two  lines;0"), lines.end());
  EXPECT_EQ(lines.back(), "4;center;-1");

  m.subroomshown = true;
  savegame(m, host.services, 4);
  EXPECT_EQ(host.scriptlines(), std::vector<std::string>{"return()"});
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "saves" / "save.004"));
}

// A failed write throws and leaves the old save whole.
TEST(Savegame, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  Mainvars m;
  makegame(m, folder);
  SaveRig host;
  savegame(m, host.services, 7);
  const auto file = folder.path() / "saves" / "save.007";
  const auto old = read_file(file);
  std::filesystem::create_directory(folder.path() / "saves" / "save.007.tmp");  // blocks the write
  play(m);
  EXPECT_THROW(savegame(m, host.services, 7), std::runtime_error);
  EXPECT_EQ(read_file(file), old);
}

// While a room is shown a load waits for the fade-out; a missing file
// changes nothing at all.
TEST(Loadgame, DefersBehindAFadeAndIgnoresMissingFiles) {
  TempFolder folder;
  Mainvars m;
  makegame(m, folder);
  SaveRig host;
  savegame(m, host.services, 3);
  m.fadestate = FadeState::voll;
  m.fadestyle = 4;
  loadgame(m, host.services, 5);
  EXPECT_EQ(m.fadestate, FadeState::voll);

  loadgame(m, host.services, 3);
  EXPECT_EQ(m.fadestate, FadeState::fadeout);
  EXPECT_EQ(m.fadelevel, 255);
  EXPECT_EQ(m.fadestyle, 0);
  EXPECT_EQ(m.pendingloadslot, 3);
  EXPECT_EQ(m.pendingcommand, "\"loadgame\"");

  m.fadestate = FadeState::leer;
  loadgame(m, host.services, -1);
  EXPECT_EQ(m.konsole.liste.back(), engineconsoleline("Saveslot 3 loaded."));
}

// Loading over the restart point behind a fade: the one fade-out applies
// the restart point and then the slot, in that order.
TEST(Loadgame, OverTheRestartPointBothLoadsFollowOneFade) {
  TempFolder folder;
  Mainvars m;
  makegame(m, folder);
  play(m);
  SaveRig host;
  savegame(m, host.services, restartslot);
  savegame(m, host.services, 4);
  m.fadestate = FadeState::voll;
  loadoverrestart(m, host.services, 6);  // no file: nothing happens
  EXPECT_EQ(m.fadestate, FadeState::voll);

  loadoverrestart(m, host.services, 4);
  EXPECT_EQ(m.fadestate, FadeState::fadeout);
  EXPECT_EQ(m.pendingcommand, "\"loadgame\"");
  m.fadestate = FadeState::leer;
  const size_t before = m.konsole.liste.size();
  loadgame(m, host.services, -1);
  const std::vector<std::string> loaded(m.konsole.liste.begin() + before, m.konsole.liste.end());
  EXPECT_EQ(loaded, (std::vector<std::string>{engineconsoleline("Saveslot 99 loaded."),
                                              engineconsoleline("Saveslot 4 loaded.")}));
  EXPECT_FALSE(m.pendingloadrestart);
}

// The restart point lives in the temporary game folder, and loading it
// leaves the room change to the restart command.
TEST(Loadgame, RestartPointLoadsNoRoom) {
  TempFolder folder;
  Mainvars m;
  makegame(m, folder);
  play(m);
  SaveRig host;
  savegame(m, host.services, restartslot);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "temp" / "restart.sav"));
  loadgame(m, host.services, restartslot);
  EXPECT_EQ(m.konsole.liste.back(), engineconsoleline("Saveslot 99 loaded."));
  const std::vector<std::string> lines = host.scriptlines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "loadroom (hall)"), 0);
}

}  // namespace
}  // namespace quillo
