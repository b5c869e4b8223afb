/*
 * Builds the state for saved-game tests in two steps: makegame() sets up definitions and names,
 * and play() lays changed values over them. A round trip saves a game that had both calls and
 * loads it into one that had only the first, so a value the load misses shows up when the save
 * texts are compared. play() relies on the slots and names from makegame() and has to run after
 * it. Both write straight into Mainvars and run no script.
 */
#pragma once
// A small game for the saved-game tests: the game data a save refers to,
// and a played state with every saved value away from its start value.

#include <string>

#include "engine/state/mainvars.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {

// Rooms "hall" and "cellar" (objects "door" and "lamp" in the hall), the
// figure "herofig" (zoom 80) with the room characters "hero" and "dog",
// items "key" and "coin", scenes "talk" and "blink", the particle object
// "leaf" (object 4) and a second language. The screen is black.
inline void makegame(Mainvars& m, const TempFolder& folder) {
  // Numbered slots are written below the save folder and the restart point below the temp folder,
  // so both stay inside the test's own folder.
  m.savefolder = folder.path().string();
  m.tempfolder = (folder.path() / "temp").string();
  // With no room shown a load applies at once; in state voll it would first wait for a fade-out.
  m.fadestate = FadeState::leer;
  m.cellsize = 10;
  m.finecellsize = 5;
  size_screen_tables(m, 320, 200);
  m.rooms[1].name = "hall";
  m.rooms[2].name = "cellar";
  m.rooms[1].objekt.write(1).instance = "door";
  // Slot 2 stays empty, so the objects are not in adjoining slots.
  m.rooms[1].objekt.write(3).instance = "lamp";
  m.characters[1].name = "herofig";
  // Used when a character's record has no zoom; play() sets 90 on the hero, so the two sources can
  // be told apart.
  m.characters[1].charzoom = 80;
  m.roomchars[1].instance = "hero";
  m.roomchars[1].sourcenum = 1;
  m.roomchars[2].instance = "dog";
  m.roomchars[2].sourcenum = 1;
  m.items[1].name = "key";
  m.items[2].name = "coin";
  m.cutscenes[1].name = "talk";
  m.cutscenes[2].name = "blink";
  // A function saved while running blink gets its lines back from this script.
  m.cutscenes[2].skript = {"wait (1)", "show (lamp)"};
  m.objects[4].name = "leaf";
  // -1 is the reset state of a row; a level with nothing else in it is saved as a single 2.
  for (int scene = 1; scene <= 2; ++scene)
    m.textmode.rows[scene].fill(FixedTable<int8_t, 1, 9>(-1));
  // The two lists pair up by position: after loading a save in language 1, look reads schau and
  // take reads nimm.
  m.origlang.kommandos = {"look", "take"};
  m.langs[1].kommandos = {"schau", "nimm"};
  m.nocommandorig = "look";
  m.nocommandtext = "look";
  m.commandtable[1][3] = "take";
  m.commandtable[1][2] = "take";
}

inline void play(Mainvars& m) {
  m.focuschar = "hero";
  m.lastfocus = "dog";
  m.currentroom = 1;
  m.musicvolume = 700;
  m.currentinventory = 2;
  m.textfont = 3;
  m.fadestyle = 2;
  m.textenabled = false;
  m.textspeed = 5;
  // Above 2^31, so it survives only if read as an unsigned number.
  m.offtextcolor = 0xFFEE0011;
  m.taskbarshown = true;
  m.actiontextshown = true;
  m.timerlines[1] = "settimer (a)";
  m.timerticks[1] = 12;
  m.timerlines[2] = "say (x;y)";
  m.timerticks[2] = 7;
  m.textmode.intextscene = true;
  m.textmode.currentlevel = 2;
  m.textmode.name_of_scene = "talk";
  m.inventories[1] = {"key", "coin"};
  // Counts run parallel to the names, added in the same order: one key, three coins.
  m.inventorycounts[1].Add(1);
  m.inventorycounts[1].Add(3);
  m.inventories[3] = {"coin"};
  m.inventorycounts[3].Add(2);

  m.textmode.rows[1][1][1] = 1;
  m.textmode.rows[1][1][2] = 1;
  m.textmode.rows[1][2][3] = 0;
  m.gamebools[1] = {"door_open", true};
  m.gamebools[2] = {"lit", false};
  m.gameints[1] = {"score", false, "", 42, 2.5};
  // The text contains the semicolon that separates fields, which must not shift the number saved
  // after it.
  m.gameints[2] = {"motto", true, "one; two", 0, -0.125};
  m.functions[1].scriptname = "blink";
  m.functions[1].loopcount = 3;

  RTextline& title = m.textlines[1];
  title.name = "title";
  title.realtext = "A;B";
  title.showntext = "A;B";
  title.zeigen = true;
  title.pos = {10, 21};
  title.fontnum = 2;
  title.farbe = 0xFF00FF00;
  title.binded = 1;
  title.bindtext = "hall";
  title.sollpos = {30, 40};
  title.goesdown = true;
  title.align = 2;
  title.movespeed = 1.5;
  m.items[1].zustand = 3;
  m.items[2].zustand = 2;

  Rroom& hall = m.rooms[1];
  hall.position = {5, 6};
  hall.sollpos = {7, 8};
  hall.light = FixedTable<int32_t, 1, 3>(10);
  hall.lightist = FixedTable<int32_t, 1, 3>(40);
  hall.walkmap.edit(3, 1)->blocked = 0;
  // Odd columns are blocked and even ones free, so this row has to be saved cell by cell; a fully
  // blocked row shrinks to a single 2.
  for (int x = 1; x <= Rwalkmap::columns; ++x) hall.walkmap.edit(x, 7)->blocked = x % 2;
  // The last cell of the 192 x 96 grid, which a map cut short would lose.
  m.rooms[2].walkmap.edit(192, 96)->blocked = 0;

  Rroomobj& door = hall.objekt.write(1);
  door.zustand = 2;
  door.inst_zustand = 1;
  door.sollpos = {11, 12};
  door.position = {13, 14};
  door.lightist = FixedTable<int32_t, 1, 3>(3);
  door.lightsoll = FixedTable<int32_t, 1, 3>(6);
  door.movespeed = 0.25;
  door.alphaist = 100;
  door.alphasoll = 200;
  door.zustand_speicher[1] = 3;
  door.zustand_speicher[2] = 4;
  hall.objekt.write(3).zustand = 1;
  m.groups[2].name = "pair";
  m.groups[2].objs[1] = "door";
  m.groups[2].objs[2] = "lamp";

  Rroomchar& hero = m.roomchars[1];
  hero.iswhere = "hall";
  hero.position = {100.5, 50.25};
  // The cell the hero already stands in: trunc(100.5 / 10) + 1 = 11 and trunc(50.25 / 10) + 1 = 6.
  hero.walkto = {11, 6};
  hero.lookto = 3;
  hero.startdirection = 2;
  hero.aktion = 5;
  hero.lightist = FixedTable<uint8_t, 1, 3>(9);
  hero.lightsoll = FixedTable<uint8_t, 1, 3>(120);
  hero.usefont = 3;
  hero.charzoom_soll = 90;
  // Comes back through the setwalksound statement the load runs, so a test that only records
  // statements must set the name itself.
  hero.walksound_name = "steps";
  hero.alphaist = 128;
  hero.alphasoll = 64;
  hero.islinked = true;
  hero.linkedto = "dog";
  hero.linkx = 4;
  hero.linky = -3;
  hero.zustandspeicher[1] = 5;
  hero.zustandspeicher[2] = 6;
  hero.inventory_pos[1] = 2;
  hero.inventory[1] = {"key"};
  hero.inventorycount[1].Add(1);
  // Inventories 2 to 4 stay empty, so the coins return to 5 only if the gaps are kept.
  hero.inventory[5] = {"coin"};
  hero.inventorycount[5].Add(7);
  m.roomchars[2].iswhere = "cellar";
  m.roomchars[2].aktion = 1;

  Rparticleset& particles = m.particleset;
  // Filled by position, so the order must match the members of Rparticleset. The 4 is the slot of
  // leaf, which the load turns back into its name.
  particles = {true, 10, 3, 0.5, -1.25, 1e-5, 3, 45, 50, 4, 2, 2, 6, 1};

  Reffects& fx = m.effects;
  fx.fogon = true;
  // 2147483648, one more than a signed 32-bit number can hold.
  fx.fogtarget = 0x80000000;
  fx.fogalpha = 0xFF000000;
  fx.fogfade = true;
  fx.noiseon = true;
  fx.noiseframe = 15;
  fx.colornoisealpha = 0xC0000000;
  fx.scanlinesalpha = 0x40000000;
  fx.monitoroffset = -12;
  fx.super8on = true;
  fx.slowmotiontarget = 100;
  fx.soundspeed = 33.5;
  fx.mirror = true;
  fx.pixelatelevel = 2;
  fx.bloomkind = 3;
  fx.bloomvalue = 0.75;
  fx.heaton = true;
  fx.heatfade = true;
  fx.motionbluron = true;
  fx.motionblurcolor = 0x90000000;
  fx.druggedstrength = 4;
  fx.underwateron = true;
  fx.negative = true;
  fx.warpspeedon = true;
  fx.warpspeedalpha = 77;
  fx.classicdark = true;
  fx.zoomon = true;
  fx.zoomx = 100;
  fx.zoomy = 50;
  fx.zoomtarget = 150;
  fx.zoomvalue = 120;
  Rlightning& bolt = m.lightnings[1];
  bolt.active = true;
  bolt.x1 = 1;
  bolt.y1 = 2;
  bolt.x2 = 3;
  bolt.y2 = 4;
  bolt.color = 0xFFAABBCC;
  bolt.segments = 12;
  bolt.jag = 5;
  bolt.interval = 3;
  m.language = 1;
  m.runspeed = 1.5;
  m.mouse.intelligent = true;
  m.offspeechalign = "left";
  m.offspeechrelative = false;
}

}  // namespace quillo
